// The identity row that starts every device, and the row of a device that could not be read.
#include "sitedossier.h"

#include "devicemodel/eeprom__base.h"

#include <QTextStream>

namespace {

struct Cell
{
    int left;
    int width;
    const char* borderWidth;
};

// ID, MAC, IP, model, description.
constexpr Cell Cells[5] = {{10, 31, "2"}, {40, 101, "2"}, {139, 81, "2"}, {219, 71, "2"}, {287, 471, "0"}};
constexpr int CellTop = 33;
constexpr int CellHeight = 27;
const QString White = QStringLiteral("rgba(255,255,255,255)");
const QString Black = QStringLiteral("rgba(0,0,0,255)");
const QString FailedColor = QStringLiteral("rgba(203,50,52,255)");

} // namespace

void SiteDossier::writeGeneralSettingToReport(eeprom__base* image, unsigned int row, QFile* file,
                                              QTextStream* stream)
{
    Q_UNUSED(file)
    const QString model = QStringLiteral("TZ ") + image->Get_BaseSettings__ModelName() +
                          (image->Get_BaseSettings__Submodel() >= 128 ? QStringLiteral("X") : QString());
    const QString texts[5] = {image->Get_BaseSettings__Id_Str(), image->Get_BaseSettings__MacAddress_Str(),
                              image->Get_BaseSettings__IpAddress_Str(), model,
                              ReinterpretateCharacters(image->Get_BaseSettings__Description_Str())};
    const QString small = QString::number(fontSizeSmall);
    for (int i = 0; i < 5; ++i) {
        DrawLabel(stream, row, Cells[i].left, CellTop, Cells[i].width, texts[i], CellHeight, White, Black, true,
                  false, QString::fromLatin1(Cells[i].borderWidth), QStringLiteral("hCenter"), small);
    }
}

void SiteDossier::writeFailGeneralSettingToReport(QString id, QString ip, QString mac, QString description,
                                                  QString model, unsigned int row, QFile* file, QTextStream* stream)
{
    Q_UNUSED(file)
    // Every text the host hands over may come from a device: all five are escaped.
    const QString texts[5] = {ReinterpretateCharacters(id), ReinterpretateCharacters(mac),
                              ReinterpretateCharacters(ip), ReinterpretateCharacters(model),
                              ReinterpretateCharacters(description)};
    const QString small = QString::number(fontSizeSmall);
    for (int i = 0; i < 5; ++i) {
        DrawLabelColorText(stream, row, Cells[i].left, CellTop, Cells[i].width, texts[i], CellHeight, FailedColor,
                           White, Black, true, false, QString::fromLatin1(Cells[i].borderWidth),
                           QStringLiteral("hCenter"), small);
    }
}

unsigned int SiteDossier::writeFailToReport(QString id, QString ip, QString mac, QString description,
                                            QString model, unsigned int row, QFile* file, QTextStream* stream)
{
    writeFailGeneralSettingToReport(id, ip, mac, description, model, row, file, stream);
    return checkIfNeedToCreateAnotherPage(row + 1, stream);
}
