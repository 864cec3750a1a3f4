/*
 * Supplies the Pascal source of the splash unit as fixed text. In the generated program the unit's
 * closing block runs at start-up, ahead of the project's main block, and creates and shows the
 * form itself; that is why RunSplashExpert removes the create-form line from the project. The
 * names TSplash, Panel1, Image1 and FormDeactivate must match those SplashTemplate puts into the
 * form file, because the form is loaded by these names.
 */
#include "generators/splash_unit.h"

namespace oriel {

namespace {

// Lines 1 to 14: the interface and the head of the implementation.
const char* const SplashUnitHead = "unit SplashFm;\r\n"
                                   "interface\r\n"
                                   "uses Forms, Classes, Controls, StdCtrls, ExtCtrls;\r\n"
                                   "\r\n"
                                   "Type\r\n"
                                   "  TSplash = class(TForm)\r\n"
                                   "    Panel1: TPanel;\r\n"
                                   "    Image1: TImage;\r\n"
                                   "    procedure FormDeactivate(Sender: TObject);\r\n"
                                   "  end;\r\n"
                                   "\r\n"
                                   "implementation\r\n"
                                   "{$R *.DFM}\r\n"
                                   "\r\n";

// Lines 15 to 29: the form variable, its handler and the initialization that shows it.
const char* const SplashUnitBody = "var\r\n"
                                   "  Splash: TSplash;\r\n"
                                   "\r\n"
                                   "procedure TSplash.FormDeactivate(Sender: TObject);\r\n"
                                   "begin\r\n"
                                   "  Screen.Cursor := crArrow;\r\n"
                                   "  Splash.Free\r\n"
                                   "end;\r\n"
                                   "\r\n"
                                   "begin\r\n"
                                   "  Screen.Cursor := crHourGlass;\r\n"
                                   "  Splash := TSplash.Create(nil);\r\n"
                                   "  Splash.Show;\r\n"
                                   "  Splash.Update\r\n"
                                   "end.\r\n";

} // namespace

// The first text is made a std::string because two character pointers cannot be added. It ends
// with CR LF, so the second starts on a new line.
std::string SplashUnitText() {
    return std::string(SplashUnitHead) + SplashUnitBody;
}

} // namespace oriel
