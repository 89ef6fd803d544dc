#include "sdk8129protocol.h"

SDK8129Protocol::SDK8129Protocol(QObject* parent) : QObject(parent)
{
}
