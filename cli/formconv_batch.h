// formconv's batch form: every named form file converted on its own, on several threads,
// with errors in the order of the paths and a summary line at the end.
#pragma once

#include "formconv_batch_options.h"

namespace oriel {

// The exit status: 0 when no file failed, 1 otherwise.
int RunFormBatch(const FormBatchOptions& options);

} // namespace oriel
