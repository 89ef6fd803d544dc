#pragma once

#include "registry/norvadevice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class NorvaDevices;
class QListWidget;
class QWidget;

// Device records for the report dialog tests, written field by field (never through the code under
// test), and readers of the dialogs' lists.
namespace ReportGuiFixture {

struct Dev
{
    const char* mac;
    unsigned short id;
    unsigned char type;
    unsigned short model;
    const char* ip;
    const char* description;
};

// A complete record: with a settings image of a few marker bytes, one file in its file table and
// a pending offline edit, so that a filter that strips a record shows.
NorvaDevice record(const Dev& d);
// The list holding these records (keyed by their MAC texts).
void fill(NorvaDevices& list, const QVector<Dev>& devices);
// Every record of the list in MAC order, as "<mac> <id> image=<n> files=<n> offline=<0|1>".
QStringList describe(NorvaDevices& list);
// The row texts of a list widget, top to bottom.
QStringList rows(const QListWidget* list);
// Object names of the first `count` widgets that Tab reaches, from `first` on.
QStringList tabChain(QWidget* first, int count);

} // namespace ReportGuiFixture
