// Qt's own file dialog gives the columns of its detail list widths of sample texts, which may
// be narrower than their headings: when the dialog is shown, each column is made as wide as
// its heading at least, and the dialog grows until its list holds every column.
#pragma once

class QFileDialog;

namespace oriel {

// Call it before the dialog is shown; a dialog of the desktop's own (not Qt's widgets) is
// left as it is.
void FitColumnsToHeadings(QFileDialog& dialog);

} // namespace oriel
