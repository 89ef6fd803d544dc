// The one GENLIB__ helper that needs widgets: built into the program core, not the model layer.
#include "genlib_text.h"

#include <QLineEdit>

void GENLIB__RemoveSpacesFromLineEdit(QLineEdit* lineEdit)
{
    if (!lineEdit)
        return;
    QString text = lineEdit->text();
    text.remove(QLatin1Char(' '));
    lineEdit->setText(text);
}
