// A question to an expert of a library, which may be foreign: an exception from it must not
// end the IDE. It is reported, and the fallback is the answer.
#pragma once

#include "platform/short_string.h"

#include <exception>

namespace oriel::ide {

template <class Result, class Report, class Question>
Result AskExpert(Report&& report, Result fallback, Question&& question) {
    try {
        return question();
    } catch (const std::exception& e) {
        report(ShortString(e.what()));
    } catch (...) {
        report(ShortString("An expert failed."));
    }
    return fallback;
}

} // namespace oriel::ide
