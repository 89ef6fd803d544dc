#include "templatewriter.h"

QString TemplateWriter::element(const char* indent, const char* tag, std::initializer_list<Attribute> attributes,
                                bool close)
{
    QString line = QLatin1String(indent) + QLatin1Char('<') + QLatin1String(tag);
    for (const Attribute& a : attributes)
        line += QLatin1Char(' ') + QLatin1String(a.first) + QStringLiteral("=\"") + a.second + QLatin1Char('"');
    line += close ? QStringLiteral("/>\n") : QStringLiteral(">\n");
    return line;
}

QString TemplateWriter::webSiteAddress()
{
    return QStringLiteral("www.norva.example");
}

QString TemplateWriter::serviceSiteAddress()
{
    return QStringLiteral("service.norva.example");
}
