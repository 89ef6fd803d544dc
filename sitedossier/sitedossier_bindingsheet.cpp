// The one-page sheet that carries a device's cloud binding code as a QR code and as text.
#include "sitedossier.h"

#include "dossierfiles.h"
#include "reportengine/reportengine.h"
#include "templatewriter.h"

#include <QBuffer>
#include <QDate>
#include <QDebug>
#include <QTextCodec>
#include <QTextStream>

namespace {

const QString SheetTemplateName = QStringLiteral("/PDFQRCopy.xml");
const QString Black = QStringLiteral("rgba(0,0,0,255)");
const QString White = QStringLiteral("rgba(255,255,255,255)");

// Removes the sheet's template whatever happens: it holds the binding code.
class TemplateRemover
{
public:
    explicit TemplateRemover(const QString& path) : m_path(path) {}
    ~TemplateRemover()
    {
        QString problem;
        if (!DossierFiles::remove(m_path, &problem))
            qWarning().noquote() << "ERROR IN SiteDossier::GenerateSkyvanePdf: the sheet's template stays: " +
                                        problem;
    }

private:
    QString m_path;
};

QString titleLabel(const QString& name, int left, int top, int width, int height, const QString& fontSize, bool bold,
                   bool underline, bool wrap, const QString& color, const QString& value,
                   const QString& highlighting = QString())
{
    return TemplateWriter::element("      ", "TContainerField",
                                   {{"type", QStringLiteral("label")},
                                    {"name", name},
                                    {"left", QString::number(left)},
                                    {"top", QString::number(top)},
                                    {"width", QString::number(width)},
                                    {"height", QString::number(height)},
                                    {"fontSize", fontSize},
                                    {"fontBold", bold ? QStringLiteral("1") : QStringLiteral("0")},
                                    {"fontUnderline", underline ? QStringLiteral("1") : QStringLiteral("0")},
                                    {"textWrap", wrap ? QStringLiteral("1") : QStringLiteral("0")},
                                    {"fontColor", color},
                                    {"value", value},
                                    {"fontFamily", QStringLiteral("Fira Sans")},
                                    {"aligmentH", QStringLiteral("hLeft")},
                                    {"aligmentV", QStringLiteral("vCenter")},
                                    {"backgroundColor", White},
                                    {"borderTop", White},
                                    {"borderBottom", White},
                                    {"borderLeft", White},
                                    {"borderRight", White},
                                    {"borderColor", Black},
                                    {"borderStyle", QStringLiteral("solid")},
                                    {"borderWidth", QStringLiteral("2px")},
                                    {"autoHeight", QStringLiteral("0")},
                                    {"printing", QStringLiteral("1")},
                                    {"fontItalic", QStringLiteral("0")},
                                    {"fontStrikeout", QStringLiteral("0")},
                                    {"format", QString()},
                                    {"groupName", QString()},
                                    {"highlighting", highlighting}});
}

} // namespace

bool SiteDossier::GenerateSkyvanePdf(QString file, QString bindingCode, QString id, QString mac, QString ip,
                                     QString description)
{
    const QString date = ReportDateText(QDate::currentDate());
    rawData.clear();
    temporaryFile.clear();
    reportEngine = new ReportEngine(this);
    pageNumber = 1;
    computeFontSizes();

    m_error.clear();
    const QString sheetPath = ApplicationDataFolder() + SheetTemplateName;
    // Written whole once complete, through the program's writer; printed from the bytes written.
    QBuffer sheet;
    sheet.open(QIODevice::WriteOnly);
    const QString code = ReinterpretateCharacters(bindingCode);
    const QString big = QString::number(fontSizeBig);
    const QString medium = QString::number(fontSizeMedium);
    const QString small = QString::number(fontSizeSmall);
    {
        QTextStream stream(&sheet);
        stream.setCodec(QTextCodec::codecForName("UTF-8"));
        stream << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Reports lib=\"QtRPT\">\n")
               << TemplateWriter::element("  ", "Report",
                                          {{"pageNo", QStringLiteral("1")},
                                           {"orientation", QStringLiteral("0")},
                                           {"pageWidth", QStringLiteral("840")},
                                           {"pageHeight", QStringLiteral("1188")},
                                           {"marginsLeft", QStringLiteral("40")},
                                           {"marginsRight", QStringLiteral("40")},
                                           {"marginsTop", QStringLiteral("40")},
                                           {"marginsBottom", QStringLiteral("40")}},
                                          false)
               << TemplateWriter::element("    ", "ReportBand",
                                          {{"type", QStringLiteral("ReportTitle")},
                                           {"name", QStringLiteral("RepTitleBand")},
                                           {"left", QStringLiteral("40")},
                                           {"top", QStringLiteral("40")},
                                           {"width", QStringLiteral("760")},
                                           {"height", QStringLiteral("148")}},
                                          false);
        const QString blue = QStringLiteral("rgba(0,0,255,255)");
        const QString web = TemplateWriter::webSiteAddress();
        stream << titleLabel(QStringLiteral("field1"), 10, 145, 381, 46, big, true, false, true, Black,
                             QStringLiteral("Lumaq Binding Code"))
               << titleLabel(QStringLiteral("field2"), 600, 6, 124, 16, medium, true, false, false, Black,
                             QStringLiteral("Norva Electronics S.p.A."))
               << titleLabel(QStringLiteral("field3"), 600, 20, 201, 16, medium, false, false, true, Black,
                             QStringLiteral("Report Created : Data ") + date)
               << titleLabel(QStringLiteral("field4"), 600, 35, 61, 16, medium, false, false, true, Black,
                             QStringLiteral("Websites :"), web + QStringLiteral(";italic=?1:0;underline=?1:0;"))
               << titleLabel(QStringLiteral("field8"), 600, 50, 116, 16, medium, false, true, true, blue, web)
               << titleLabel(QStringLiteral("field8"), 600, 65, 167, 16, medium, false, true, true, blue,
                             TemplateWriter::serviceSiteAddress());
        stream << TemplateWriter::logoField(QStringLiteral("NorvaLogo"), 0, false,
                                            QStringLiteral("rgba(255,255,255,255) transparent"), small)
               << TemplateWriter::element("      ", "TContainerLine",
                                          {{"type", QStringLiteral("line")},
                                           {"name", QStringLiteral("line2")},
                                           {"lineStartX", QStringLiteral("583")},
                                           {"lineEndX", QStringLiteral("583")},
                                           {"lineStartY", QStringLiteral("90")},
                                           {"lineEndY", QStringLiteral("4")},
                                           {"left", QStringLiteral("-50")},
                                           {"top", QStringLiteral("-50")},
                                           {"width", QStringLiteral("10")},
                                           {"height", QStringLiteral("10")},
                                           {"borderColor", Black},
                                           {"borderStyle", QStringLiteral("solid")},
                                           {"borderWidth", QStringLiteral("1px")},
                                           {"arrowStart", QStringLiteral("0")},
                                           {"arrowEnd", QStringLiteral("0")},
                                           {"printing", QStringLiteral("1")}})
               << QStringLiteral("    </ReportBand>\n")
               << TemplateWriter::element("    ", "ReportBand",
                                          {{"type", QStringLiteral("MasterHeader")},
                                           {"name", QStringLiteral("MasterHeaderBand")},
                                           {"left", QStringLiteral("40")},
                                           {"top", QStringLiteral("150")},
                                           {"width", QStringLiteral("760")},
                                           {"height", QStringLiteral("500")},
                                           {"showInGroup", QStringLiteral("0")}},
                                          false);
        stream << TemplateWriter::element("      ", "TContainerField",
                                          {{"type", QStringLiteral("barcode")},
                                           {"name", QStringLiteral("QRCode")},
                                           {"left", QStringLiteral("50")},
                                           {"top", QStringLiteral("50")},
                                           {"width", QStringLiteral("150")},
                                           {"height", QStringLiteral("150")},
                                           {"value", code},
                                           {"barcodeType", QStringLiteral("58")},
                                           {"barcodeFrameType", QStringLiteral("0")},
                                           {"fontFamily", QStringLiteral("MS Shell Dlg 2")},
                                           {"fontSize", QStringLiteral("10")},
                                           {"fontBold", QStringLiteral("0")},
                                           {"fontColor", Black},
                                           {"backgroundColor", White},
                                           {"borderColor", White},
                                           {"borderTop", White},
                                           {"borderBottom", White},
                                           {"borderLeft", White},
                                           {"borderRight", White},
                                           {"borderStyle", QStringLiteral("solid")},
                                           {"borderWidth", QStringLiteral("0px")},
                                           {"aligmentH", QStringLiteral("hLeft")},
                                           {"aligmentV", QStringLiteral("vCenter")},
                                           {"autoHeight", QStringLiteral("0")},
                                           {"printing", QStringLiteral("1")}})
               << QStringLiteral("\n");
        const struct
        {
            int left;
            int top;
            int width;
            int height;
            QString text;
        } labels[] = {{235, 50, 200, 28, QStringLiteral("Binding Code of :")},
                      {235, 80, 100, 28, QStringLiteral("ID: ")},
                      {350, 80, 100, 28, ReinterpretateCharacters(id)},
                      {235, 110, 100, 28, QStringLiteral("MacAddress: ")},
                      {350, 110, 100, 28, ReinterpretateCharacters(mac)},
                      {235, 140, 100, 28, QStringLiteral("Ip: ")},
                      {350, 140, 100, 28, ReinterpretateCharacters(ip)},
                      {235, 170, 100, 28, QStringLiteral("Description: ")},
                      {350, 170, 100, 28, ReinterpretateCharacters(description)},
                      {50, 200, 300, 27, QStringLiteral("Binding Code : ") + code}};
        for (const auto& l : labels)
            DrawLabel(&stream, 0, l.left, l.top, l.width, l.text, l.height, White, White, true, true,
                      QStringLiteral("2"), QStringLiteral("hLeft"), medium);
        stream << QStringLiteral("    </ReportBand>\n")
               << TemplateWriter::element("    ", "ReportBand",
                                          {{"type", QStringLiteral("PageFooter")},
                                           {"name", QStringLiteral("PageFooterBand")},
                                           {"left", QStringLiteral("40")},
                                           {"top", QStringLiteral("1079")},
                                           {"width", QStringLiteral("760")},
                                           {"height", QStringLiteral("150")}},
                                          false)
               << QStringLiteral("    </ReportBand>\n  </Report>\n</Reports>\n");
        stream.flush();
        if (stream.status() != QTextStream::Ok) {
            m_error = QStringLiteral("the sheet could not be written");
            qWarning() << "ERROR IN SiteDossier::GenerateSkyvanePdf: the sheet could not be written";
            return false;
        }
    }
    sheet.close();
    const QByteArray bytes = sheet.data();
    QString problem;
    if (!DossierFiles::write(sheetPath, bytes, &problem)) {
        qDebug() << "File Not Opened!!";
        qDebug().noquote() << problem;
        m_error = problem;
        reportOpenFailure();
        return false;
    }
    const TemplateRemover remover(sheetPath);
    const bool loaded = reportEngine->loadReport(bytes, sheetPath);
    qDebug() << "SAVING PDF TO FILE...";
    if (!loaded || !reportEngine->printPDF(file)) {
        m_error = reportEngine->errorString();
        qWarning().noquote() << "ERROR IN SiteDossier::GenerateSkyvanePdf: " + m_error;
        return false;
    }
    qDebug() << "BindingCode_PDF CREATED!";
    return true;
}
