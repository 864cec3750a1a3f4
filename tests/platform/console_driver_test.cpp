/*
 * Checks how ConsoleDriver answers requests without asking anyone, through a subclass that records
 * the texts handed to Say. Messages and notes reach Say, and a message gets its answer at once
 * from its set of buttons. The choosers for files, folders and colours return false and leave the
 * caller's variable as it was.
 */
#include "platform/console_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oriel {
namespace {

// Keeps what the driver says.
class SayingDriver : public ConsoleDriver {
public:
    std::vector<std::string> said;

private:
    // The text is copied into a std::string, so the record does not depend on the caller's
    // reference.
    void Say(const ShortString& text) override { said.push_back(text.Str()); }
};

TEST(ConsoleDriverTest, AMessageIsSaidAndAnsweredWithItsMostCarefulButton) {
    struct Case {
        TMsgDlgButtons buttons;
        int answer;
    };
    // Cancel wins over No where both are offered, and Ok is the answer only where it stands alone.
    const Case cases[] = {{TMsgDlgButtons::Ok, mrOk},
                          {TMsgDlgButtons::YesNo, mrNo},
                          {TMsgDlgButtons::OkCancel, mrCancel},
                          {TMsgDlgButtons::YesNoCancel, mrCancel}};
    for (const Case& c : cases) {
        SayingDriver driver;
        EXPECT_EQ(driver.MessageDlg("Overwrite?", TMsgDlgType::Confirmation, c.buttons, "Confirm"),
                  c.answer);
        // Comparing the whole list also shows that the title "Confirm" is not said.
        EXPECT_EQ(driver.said, (std::vector<std::string>{"Overwrite?"}));
    }
}

TEST(ConsoleDriverTest, NotesAreSaidAndEveryChoiceIsCancelledSilently) {
    SayingDriver driver;
    driver.Notify("Copying ORIEL.DLL");
    FileDialogRequest request;
    request.title = "Open";
    ShortString fileName = "KEEP.H";
    EXPECT_FALSE(driver.ChooseFile(request, fileName));
    EXPECT_EQ(fileName, "KEEP.H");
    std::string folder = "/keep";
    EXPECT_FALSE(driver.ChooseFolder("Folder", folder));
    EXPECT_EQ(folder, "/keep");
    TColor colour = 0x123456;
    EXPECT_FALSE(driver.ChooseColour(colour));
    EXPECT_EQ(colour, 0x123456);
    driver.Help("ORIEL.HLP", 1);
    driver.Beep(0);
    // Checked last, so a text said by any of the calls above would show up here.
    EXPECT_EQ(driver.said, (std::vector<std::string>{"Copying ORIEL.DLL"}));
}

} // namespace
} // namespace oriel
