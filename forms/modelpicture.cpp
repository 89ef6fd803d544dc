#include "modelpicture.h"

QString modelPicturePath(unsigned short modelId)
{
    switch (modelId) {
    case 16:
        return QStringLiteral(":/images/IconKeys/8107.png");
    case 17:
        return QStringLiteral(":/images/IconKeys/8113.png");
    case 18:
        return QStringLiteral(":/images/IconKeys/8102.png");
    case 19:
        return QStringLiteral(":/images/IconKeys/8114.png");
    case 20:
        return QStringLiteral(":/images/IconKeys/8127.png");
    case 21:
        return QStringLiteral(":/images/IconKeys/8115.png");
    case 22:
        return QStringLiteral(":/images/IconKeys/8118.png");
    case 24:
        return QStringLiteral(":/images/IconKeys/8117.png");
    case 25:
        return QStringLiteral(":/images/IconKeys/8109X.png");
    case 26:
        return QStringLiteral(":/images/IconKeys/8106.png");
    case 27:
        return QStringLiteral(":/images/IconKeys/8116.png");
    case 28:
        return QStringLiteral(":/images/IconKeys/8101X.png");
    default:
        return QString();
    }
}
