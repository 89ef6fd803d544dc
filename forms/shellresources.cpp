#include "shellresources.h"

#include <QFont>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// Outside any namespace: the macro declares the resource's registration function.
static void registerResources()
{
    Q_INIT_RESOURCE(lumaq_images);
    // The forms name the Windows dialog font; where it is missing, narrow fonts of the same width
    // keep the texts inside their labels.
    QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg 2"),
                               {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans Narrow"),
                                QStringLiteral("DejaVu Sans Condensed")});
    QFont::insertSubstitutions(QStringLiteral("Fira Sans"), {QStringLiteral("DejaVu Sans Condensed")});
}

void initShellResources()
{
    static std::once_flag once;
    std::call_once(once, registerResources);
}
