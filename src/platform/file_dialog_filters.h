// A file dialog's filter in the component library's form ("Text (*.txt)|*.txt|All|*.*") as
// the name filters of Qt's file dialog: each entry's description as given, its patterns read
// as DOS reads them.
#pragma once

#include <QString>
#include <QStringList>

namespace oriel {

// One Qt name filter per description and pattern list: "DESCRIPTION (PATTERNS)", the
// patterns separated by blanks. A pattern ending in ".*" also takes names without an
// extension, as DOS gave every name one, so "*.*" is every name. The dialog is to hide the
// part in parentheses that this adds (QFileDialog::HideNameFilterDetails), so it shows each
// description as given.
QStringList QtNameFilters(const QString& filter);

} // namespace oriel
