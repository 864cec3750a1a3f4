/*
 * Loads the expert libraries and puts the window's questions to the experts they registered. Each
 * call made here on an expert goes through Ask, so a failing expert costs a report and a fallback
 * value, not the caller's run. LoadExpertLibraries comes first, the menu, gallery and run calls
 * work on what it registered, and Shutdown ends it all, from the destructor too.
 */
#include "ide/ide_host.h"

#include "ide/expert_question.h"
#include "ide/installed_library.h"
#include "platform/application.h"
#include "platform/bitmaps.h"
#include "platform/exceptions.h"

namespace oriel::ide {

namespace {

// Asks an expert something; a failure goes to the host's error report.
template <class Result, class Question>
Result Ask(IdeServices& services, Result fallback, Question&& question) {
    return AskExpert([&services](const ShortString& message) { services.ReportError(message); },
                     fallback, question);
}

} // namespace

// registry_ is built before services_, so its callback may touch services_ only once construction
// is over.
IdeHost::IdeHost()
    : registry_([this](const ShortString& message) { services_.ReportError(message); }),
      services_(workspace_, {.watch = {}, .reportError = {}, .hostWindow = [this] {
                                 // The window is looked up at each call, as it is set after
                                 // construction.
                                 return HandleOfWindow(window_);
                             }}) {}

IdeHost::~IdeHost() {
    Shutdown();
}

int IdeHost::LoadExpertLibraries(const std::function<void(const ShortString& message)>& report) {
    std::vector<ExpertsEntry> modules, experts;
    try {
        modules = ReadModulesSection();
        experts = ReadExpertsSection();
    } catch (const EInOutError& e) {
        profileUnreadable_ = true;
        report(e.what());
        return 1;
    }
    if (experts.empty()) {
        installedTaken_ = InstalledExpertLibrary();
        if (installedTaken_)
            experts.push_back({"Oriel", ShortString(*installedTaken_)});
    }
    int skipped = 0;
    for (const ExpertsEntry& entry : modules) {
        const int before = modules_.Count();
        modules_.Load(entry, report);
        // A load that leaves the count unchanged was skipped: with four entries of which one
        // fails, skipped ends at 1.
        skipped += modules_.Count() == before;
    }
    for (const ExpertsEntry& entry : experts) {
        const int before = libraries_.Count();
        libraries_.Load(entry, &services_, &ExpertRegistry::RegisterExpert, report);
        skipped += libraries_.Count() == before;
    }
    return skipped;
}

ShortString IdeHost::CaptionOf(TIExpert* expert) {
    return Ask(services_, ShortString(), [&] { return expert->MenuCaption(); });
}

bool IdeHost::IsEnabled(TIExpert* expert) {
    return Ask(services_, false, [&] { return expert->MenuState() == TExpertState::Enabled; });
}

std::vector<IdeHost::MenuEntry> IdeHost::HelpMenu() {
    std::vector<MenuEntry> entries;
    for (TIExpert* expert : registry_.MenuItems()) {
        const ShortString caption = CaptionOf(expert);
        entries.push_back({expert, caption, IsEnabled(expert)});
    }
    return entries;
}

std::vector<IdeHost::GalleryEntry> IdeHost::Gallery(TExpertKind kind) {
    std::vector<GalleryEntry> entries;
    for (TIExpert* expert : registry_.GalleryEntries(kind))
        entries.push_back({expert,
                           Ask(services_, ShortString(), [&] { return expert->DisplayName(); }),
                           Ask(services_, ShortString(), [&] { return expert->Description(); })});
    return entries;
}

QImage IdeHost::GalleryPicture(TIExpert* expert) {
    const HBITMAP bitmap =
        Ask(services_, HBITMAP(nullptr), [&] { return expert->GalleryBitmap(); });
    if (!bitmap)
        return {};
    // The image is copied out first, because the bitmap is gone after DeleteObject.
    QImage picture = bitmap->image;
    DeleteObject(bitmap);
    return picture;
}

void IdeHost::RunExpert(TIExpert* expert) {
    Ask(services_, 0, [&] {
        expert->Run();
        return 0;
    });
}

// The experts go first, while the libraries behind them are still loaded. After RunIde's own call
// the destructor comes through here again, so each step must accept having nothing left to do.
void IdeHost::Shutdown() {
    registry_.DisposeAll();
    libraries_.TerminateAll();
    modules_.FreeAll();
}

// With no line break find_first_of gives npos and substr keeps the whole text; "Disk full", CR,
// LF, "Retry" gives "Disk full".
ShortString FirstLine(const ShortString& text) {
    const std::string_view view = text.View();
    return ShortString(view.substr(0, view.find_first_of("\r\n")));
}

} // namespace oriel::ide
