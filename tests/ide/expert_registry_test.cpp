// Registration asks a library's expert for its kind and identity: when that question fails
// (a foreign library's exception of any type), the IDE reports it, refuses the expert and
// goes on registering the others.
#include "ide/ide_host.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace oriel::ide::test {
namespace {

// Names the one question that fails; Nothing makes an expert that answers them all.
enum class Failing { Nothing, KindWithStdException, KindWithOther, Identity };

class FailingExpert final : public TIExpert {
public:
    FailingExpert(Failing failing, const char* identity) : failing_(failing), identity_(identity) {}
    // The test's experts are local variables, so there is nothing to free here.
    void Dispose() override {}
    ShortString DisplayName() override { return "Failing"; }
    ShortString Description() override { return {}; }
    HBITMAP GalleryBitmap() override { return nullptr; }
    TExpertKind Kind() override {
        if (failing_ == Failing::KindWithStdException)
            throw std::runtime_error("Kind failed");
        // An int is not a std::exception, so a handler for that type alone would let it through.
        // It carries no message either, which is why the test expects the general text "An expert
        // failed."
        if (failing_ == Failing::KindWithOther)
            throw 42;
        return TExpertKind::MenuItem;
    }
    TExpertState MenuState() override { return TExpertState::Enabled; }
    ShortString IdentityString() override {
        if (failing_ == Failing::Identity)
            throw std::runtime_error("IdentityString failed");
        return identity_;
    }
    ShortString MenuCaption() override { return identity_; }
    void Run() override {}

private:
    Failing failing_;
    ShortString identity_;
};

struct FailingCase {
    Failing failing;
    std::string reported;
};

TEST(ExpertRegistry, AnExpertWhoseQuestionFailsIsReportedAndRefused) {
    const FailingCase cases[] = {
        {Failing::KindWithStdException, "Kind failed"},
        {Failing::KindWithOther, "An expert failed."},
        {Failing::Identity, "IdentityString failed"},
    };
    for (const FailingCase& c : cases) {
        // A new host for each case starts with an empty registry and no reports.
        IdeHost host;
        std::vector<std::string> reports;
        // The hook collects messages in `reports`, which must be declared before it and stay alive
        // while experts register.
        host.Services().CurrentHooks().reportError = [&reports](const ShortString& message) {
            reports.push_back(message.Str());
        };
        FailingExpert failing(c.failing, "Test.Failing");
        FailingExpert working(Failing::Nothing, "Test.Working");
        EXPECT_FALSE(ExpertRegistry::RegisterExpert(&failing)) << c.reported;
        // Comparing the whole list also shows that the failure is reported just once.
        EXPECT_EQ(reports, std::vector<std::string>{c.reported});
        EXPECT_TRUE(ExpertRegistry::RegisterExpert(&working)) << c.reported;
        // The working expert registers after the failing one, and the menu holds it alone, so the
        // refused expert left no entry behind.
        EXPECT_EQ(host.Registry().MenuItems(), std::vector<TIExpert*>{&working}) << c.reported;
    }
}

} // namespace
} // namespace oriel::ide::test
