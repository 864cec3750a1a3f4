// What the dynamic expert loader's tests share: the test libraries the suite builds, the log
// they write, and the user's part in the loader's dialog.
#pragma once

#include "platform/forms.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace oriel::test {

// LOADA, LOADB, LOADC register one expert each; NOTERM leaves its termination variable
// empty; THROWS raises an exception in its entry point; NOINIT has no entry point.
inline std::string LoaderLibrary(const std::string& name) {
    return LOADER_TEST_LIBRARIES "/" + name + ".DLL";
}

// The lines the test libraries wrote.
inline std::vector<std::string> LogLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Plays the user in the loader's dialog, which opens on the current directory: selects the
// file of that name and clicks Load. It finds the controls by name, so it serves the dialog
// of the built library as well.
inline void ChooseInLoader(TForm& form, const std::string& fileName) {
    auto* files = form.Control<QListWidget>("FileListBox1");
    auto* load = form.Control<QPushButton>("OkButton");
    ASSERT_NE(files, nullptr);
    ASSERT_NE(load, nullptr);
    const QList<QListWidgetItem*> items =
        files->findItems(QString::fromStdString(fileName), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << fileName;
    files->setCurrentItem(items.front());
    ASSERT_TRUE(load->isEnabled());
    load->click();
}

} // namespace oriel::test
