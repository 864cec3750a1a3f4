// The help file's sections: context N is the section whose anchor is "context-N".
#pragma once

#include <QString>

class QTextDocument;

namespace oriel::ide {

QString HelpAnchor(int context);

// Whether the document holds an anchor of that name (an element's id or an <a name>).
bool HasAnchor(const QTextDocument& document, const QString& name);

} // namespace oriel::ide
