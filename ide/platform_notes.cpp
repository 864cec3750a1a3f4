/*
 * Puts a filter in front of Qt's message handler that drops messages by their first words and
 * passes the rest on.
 */
#include "ide/platform_notes.h"

#include <QString>
#include <QtGlobal>

namespace oriel::ide {

namespace {

QtMessageHandler previous = nullptr;

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    // Until the install has returned the earlier handler, there is nothing to pass messages to.
    if (previous)
        previous(type, context, message);
}

} // namespace

void DropPlatformPluginNotes() {
    previous = qInstallMessageHandler(Filter);
}

} // namespace oriel::ide
