/*
 * Keeps one project information window: a run opens it first, because Get gives null until then,
 * refreshes it through UpdateProj and shows it last, with the listing already current.
 */
#include "tools/project_info_run.h"

#include "tools/information_form.h"
#include "tools/modeless_window.h"

namespace oriel {

const ShutdownStage ProjectInfoWindowStage;

namespace {
ModelessWindow<TInformationForm>& Window() {
    static ModelessWindow<TInformationForm> window;
    return window;
}
} // namespace

void RunProjectInfoExpert() {
    Window().Open(ProjectInfoWindowStage, CloseProjectInformation);
    Window().Get()->UpdateProj();
    Window().Show();
}

void CloseProjectInformation() {
    Window().Close();
}

QWidget* ProjectInfoWindow() {
    return Window().Get();
}

} // namespace oriel
