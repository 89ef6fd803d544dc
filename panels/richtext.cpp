#include "richtext.h"

#include <QWidget>

QString RichText::escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString RichText::plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return QString();
    // An explicit paragraph makes Qt treat the tip as rich text, so the escaped text shows as is.
    return QStringLiteral("<p style='white-space:pre'>") + escaped(text) + QStringLiteral("</p>");
}

void RichText::setPlainToolTip(QWidget* widget, const QString& text)
{
    if (widget)
        widget->setToolTip(plainToolTip(text));
}
