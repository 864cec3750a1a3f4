// The lines of `show` in what `ide --script` printed, to compare with the expected ones. The
// place and size of a window depend on the screen and the fonts, so they read
// "at X,Y size W,H".
//
//   EXPECT_EQ(oriel::test::ShowLines(run.out), (std::vector<std::string>{
//                 "show: DLLSourceForm form \"DLL Source Expert\" at X,Y size W,H", ...}));
#pragma once

#include <string>
#include <vector>

namespace oriel::test {

std::vector<std::string> ShowLines(const std::string& out);

// The lines of each `show` of the whole window, one block per window line.
std::vector<std::vector<std::string>> ShownWindows(const std::string& out);

// The lines of the controls the user sees: without hidden controls and their items.
std::vector<std::string> VisibleLines(const std::vector<std::string>& lines);

} // namespace oriel::test
