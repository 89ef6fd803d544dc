#pragma once

#include <QList>
#include <QString>

// One usable network card of the PC, as the bootloader link walks them.
struct LocalNetworkCard
{
    QString Name;
    QString Ip;
};

using LocalNetworkCardList = QList<LocalNetworkCard>;
