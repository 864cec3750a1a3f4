// An expert's one modeless window: created by the expert's first run, which adds the window's
// closing step to the shutdown list at the window's own stage; shown and brought to the front
// by every run; freed by that step. Guarded, since its owner, the host's main window, may free
// it first. The termination procedure (frame/done_experts.cpp) places the stage in its order.
//
//   const ShutdownStage SysInfoStage;
//   ModelessWindow<TSysInfoForm>& Window() { static ModelessWindow<TSysInfoForm> w; return w; }
//   Window().Open(SysInfoStage, CloseSysInfo).Show();
#pragma once

#include "host/shutdown_list.h"

#include <QPointer>

#include <functional>

namespace oriel {

template <class Form> class ModelessWindow {
public:
    // Creates the window when there is none, adding close to the shutdown list at stage.
    ModelessWindow& Open(const ShutdownStage& stage, void (*close)()) {
        if (!window_) {
            window_ = new Form;
            AtShutdown(stage, close);
        }
        return *this;
    }

    // Shows the window and brings it to the front.
    void Show() {
        window_->show();
        window_->raise();
        window_->activateWindow();
    }

    // Forgets the window and frees it, when there is one, after lastWords has had it.
    void Close(const std::function<void(Form&)>& lastWords = {}) {
        Form* window = window_.data();
        window_ = nullptr;
        if (!window)
            return;
        if (lastWords)
            lastWords(*window);
        delete window;
    }

    // The window; null before the first run and after Close.
    Form* Get() const { return window_.data(); }

private:
    QPointer<Form> window_;
};

} // namespace oriel
