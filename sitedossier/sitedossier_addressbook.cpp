// A video intercom's address book: a header row and one entry per element.
#include "sitedossier.h"

#include "common/devicetextcodec.h"
#include "common/genlib_address.h"
#include "dossierpictures.h"

#include <QtEndian>

#include <cmath>

namespace {

constexpr uint32_t ElementSize = 1024;
constexpr int SlotSize = 128;
constexpr int MainTextRoom = 67;
const QString Peach = QStringLiteral("rgba(254,234,212,255)");
const QString White = QStringLiteral("rgba(255,255,255,255)");

uint16_t elementType(const unsigned char* element)
{
    return qFromLittleEndian<quint16>(element);
}

// A NUL-terminated text within its slot of the element.
QString text(const unsigned char* element, int offset, bool utf8)
{
    const char* start = reinterpret_cast<const char*>(element) + offset;
    const int length = int(qstrnlen(start, uint(qMin<int>(SlotSize, int(ElementSize) - offset))));
    return utf8 ? QString::fromUtf8(start, length) : DeviceTextCodec::fromDevice(start, length);
}

// Where to cut an escaped text so that the first part holds at most `room` characters and no
// entity or surrogate pair is split.
int cutPosition(const QString& escaped, int room)
{
    int i = 0;
    while (i < escaped.size()) {
        int unit = 1;
        if (escaped.at(i) == QLatin1Char('&')) {
            const int end = escaped.indexOf(QLatin1Char(';'), i);
            if (end > i && end - i <= 6)
                unit = end - i + 1;
        } else if (escaped.at(i).isHighSurrogate() && i + 1 < escaped.size()) {
            unit = 2;
        }
        if (i + unit > room)
            break;
        i += unit;
    }
    return i;
}

} // namespace

unsigned int SiteDossier::DrawAddressBookGeneralObj(unsigned char* records, unsigned int length,
                                                    QTextStream* stream, unsigned int row, QString title,
                                                    QString icon)
{
    const uint32_t total = records == nullptr ? 0 : length / ElementSize;
    uint32_t count = 0;
    while (count < total) {
        const uint16_t type = elementType(records + size_t(count) * ElementSize);
        if (type == 0 || type == 255)
            break;
        ++count;
    }
    if (count == 0)
        return row;
    const QString medium = QString::number(fontSizeMedium);
    DrawHorizontalLine(stream, row, 139, 33, 618, true, 2);
    DrawLabel(stream, row, 139, 34, 619, QString(), 27, Peach, White, false, false, QString(),
              QStringLiteral("hLeft"), medium);
    DrawLabel(stream, row, 199, 34, 559, title, 27, Peach, Peach, false, false, QString(), QStringLiteral("hLeft"),
              medium);
    DrawImage(stream, row, 176, 37, 20, 20, icon, QStringLiteral("rgba(254,234,212,0) transparent"), QString());
    DrawVerticalLine(stream, row, 139, 33, 28, false, 2);
    DrawVerticalLine(stream, row, 757, 33, 28, false, 2);
    row = checkIfNeedToCreateAnotherPage(row + 1, stream);

    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* e = records + size_t(i) * ElementSize;
        QString main;
        QString second;
        QString picture;
        switch (elementType(e)) {
        case 1:
        case 2:
            main = QStringLiteral("IP: ") + ReinterpretateCharacters(GENLIB__IpAddressToString(e + 4));
            second = ReinterpretateCharacters(text(e, 8, false));
            picture = DossierPictures::entryDevice();
            break;
        case 3: {
            main = ReinterpretateCharacters(QStringLiteral("Relay: ") + text(e, 140, false));
            const QString description = deviceDescription(qFromLittleEndian<quint16>(e + 2));
            second = ReinterpretateCharacters(QStringLiteral(" of ") +
                                              (description.isEmpty() ? QStringLiteral(" (Device not found)")
                                                                     : description));
            picture = DossierPictures::entryDevice();
            break;
        }
        case 4:
            main = QStringLiteral("URL: ") + ReinterpretateCharacters(text(e, 2, true));
            second = ReinterpretateCharacters(text(e, 130, false));
            picture = DossierPictures::entryCamera();
            break;
        case 5:
            main = QStringLiteral("Call Id: ") + ReinterpretateCharacters(text(e, 2, true));
            second = ReinterpretateCharacters(text(e, 130, false));
            picture = DossierPictures::entrySip();
            break;
        case 6:
            main = ReinterpretateCharacters(QStringLiteral("Relay: ") + text(e, 8, false));
            second = QStringLiteral(" of current device");
            picture = DossierPictures::entryDevice();
            break;
        case 16:
            main = QStringLiteral("URL: ") + ReinterpretateCharacters(text(e, 2, false));
            picture = DossierPictures::entryWebPage();
            break;
        case 17:
            main = QStringLiteral("SIP Direct Call: ") +
                   QString::asprintf("%d.%d.%d.%d:%d", e[130], e[131], e[132], e[133],
                                     int(qFromLittleEndian<quint16>(e + 134)));
            second = ReinterpretateCharacters(text(e, 2, false));
            picture = DossierPictures::entrySip();
            break;
        default:
            continue; // no entry for other types
        }
        row = DrawSpecificObjForAddressBook(stream, row, main, second, picture, 18, 18);
    }
    return row;
}

unsigned int SiteDossier::DrawSpecificObjForAddressBook(QTextStream* stream, unsigned int row, QString mainText,
                                                        QString secondText, QString icon, int iconWidth,
                                                        int iconHeight)
{
    QString shown = QStringLiteral("       |       ");
    if (mainText.size() > MainTextRoom) {
        const int cut = cutPosition(mainText, MainTextRoom);
        row = DrawSpecificObjForAddressBook(stream, row, mainText.left(cut), QString(), icon, iconWidth, iconHeight);
        shown += QStringLiteral("      ") + mainText.mid(cut);
        icon.clear();
    } else {
        shown += mainText;
    }
    const QString medium = QString::number(fontSizeMedium);
    DrawLabel(stream, row, 139, 33, 154, QString(), 27, White, White, false, false, QString(), QStringLiteral("hLeft"),
              medium);
    if (!icon.isEmpty())
        DrawImage(stream, row, 249, int(std::trunc((28.5 - iconHeight) * 0.5 + 33)), iconWidth, iconHeight, icon,
                  White, QString());
    DrawLabel(stream, row, 293, 33, 466, shown, 27, White, White, false, false, QString(), QStringLiteral("hLeft"),
              medium);
    if (!secondText.isEmpty())
        DrawLabel(stream, row, 548, 33, 154, secondText, 27, White, White, false, false, QString(),
                  QStringLiteral("hLeft"), medium);
    if (!icon.isEmpty())
        DrawImage(stream, row, 232, 41, 12, 12, DossierPictures::entryMarker(), White, QString());
    DrawVerticalLine(stream, row, 139, 33, 28, false, 2);
    DrawVerticalLine(stream, row, 757, 33, 28, false, 2);
    return checkIfNeedToCreateAnotherPage(row + 1, stream);
}
