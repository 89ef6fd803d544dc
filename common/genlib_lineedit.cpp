// The one GENLIB__ helper that needs widgets: built into the GUI layer, not the common helpers.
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
