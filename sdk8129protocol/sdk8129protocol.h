#pragma once

#include "sdk8129protocol_global.h"

#include <QObject>

// Facade of the calibration-bridge protocol library.
class SDK8129PROTOCOL_EXPORT SDK8129Protocol : public QObject
{
    Q_OBJECT
public:
    explicit SDK8129Protocol(QObject* parent = nullptr);
};
