// A dialog handler connected the guarded way: its exception reaches the host's ReportError
// and not Qt's event loop; the handler gets the signal's arguments when it takes them.
#include "host/connect_guarded.h"
#include "host/library_state.h"
#include "platform/exceptions.h"
#include "support/test_host.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace oriel::test {
namespace {

class FailingForm : public QWidget {
public:
    void TextChange(const QString& text) {
        texts.push_back(text.toStdString());
        throw Exception("Cannot take " + text.toStdString());
    }
    void OkClick() { throw std::runtime_error("OK failed"); }
    std::vector<std::string> texts;
};

TEST(ConnectGuarded, AnExceptionInAHandlerGoesToReportError) {
    TestHost host;
    ToolServices = &host;
    FailingForm form;
    auto* edit = new QLineEdit(&form);
    auto* ok = new QPushButton(&form);
    ConnectGuarded(edit, &QLineEdit::textChanged, &form, &FailingForm::TextChange);
    ConnectGuarded(ok, &QPushButton::clicked, &form, &FailingForm::OkClick);
    const auto click = GuardedHandler(&form, &FailingForm::OkClick);

    edit->setText("abc");
    ok->click();
    click();
    EXPECT_EQ(form.texts, std::vector<std::string>{"abc"});
    EXPECT_EQ(host.errors, (std::vector<std::string>{"Cannot take abc", "OK failed", "OK failed"}));

    ToolServices = nullptr; // no host: dropped
    ok->click();
    EXPECT_EQ(host.errors.size(), 3u);
}

} // namespace
} // namespace oriel::test
