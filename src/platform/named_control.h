// Names a control as it is documented (its objectName, by which tests and scripts find it)
// as it is made:
//
//   ClassName = Named(new QLineEdit(GroupBox), "ClassName");
#pragma once

#include <QString>

namespace oriel {

template <class T> T* Named(T* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace oriel
