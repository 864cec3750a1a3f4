/*
 * Makes the anchor name of a help context and looks for a name through a document's text
 * fragments, whose character formats hold the anchors, stopping at the first match.
 */
#include "ide/help_anchors.h"

#include <QTextBlock>
#include <QTextDocument>

namespace oriel::ide {

QString HelpAnchor(int context) {
    return QStringLiteral("context-%1").arg(context);
}

bool HasAnchor(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return true;
    return false;
}

} // namespace oriel::ide
