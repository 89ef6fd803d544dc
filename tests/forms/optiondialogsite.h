#pragma once

#include "common/siteprogram.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QDialog;
class QPushButton;

// An option dialog end to end, as the installer uses it, on the site tier: the whole program
// (SiteProgram) against simulated devices, the device opened from its table row ("Edit
// Properties"), edited by the test with real clicks and keys, applied, and the simulated device's
// image and files read back for byte comparison. The dialog is one of the program's own
// (ProgramObjects); a model whose dialog is not part of the program is named as such.
//
//   OptionDialogSite site;
//   QVERIFY2(site.start({DeviceSimProcess::device("8127", 130, "172.20.1.40")}, 1, &error), ...);
//   QVERIFY2(site.open(130, site.objects().ioModule8127, &error), ...);
//   ... edit the dialog ...
//   QVERIFY2(site.apply(dialog, &error), ...);
//   QCOMPARE(site.sim.image(0), expected);
class OptionDialogSite : public SiteProgram
{
public:
    // Starts the simulator and the program and discovers `rows` devices.
    bool start(const QStringList& devices, int rows, QString* error);
    // Presses the row's "Edit Properties" and waits (bounded) until `dialog` is shown and active.
    bool open(int id, QDialog* dialog, QString* error);
    // The Apply button of the base panel the dialog holds now (null when it holds none).
    static QPushButton* applyButton(QDialog* dialog);
    // Clicks Apply and waits for the write's box: true on "Device Correctly Updated", false (with
    // every box shown so far in `error`) on any other end or when no box came in time.
    bool apply(QDialog* dialog, QString* error);
    // Clicks Apply and returns the first box that follows (empty: Apply was not enabled, or no box
    // came in time).
    QString applyForBox(QDialog* dialog);
    // Closes the dialog as its window button does; false when it stayed open (a close question
    // not answered by the test's script).
    bool close(QDialog* dialog, QString* error);
    // The boxes shown so far, one per line, for failure messages.
    QString shownTexts() const;
    // Where `actual` differs from `expected`, offset by offset ("1286: 47 want 41"; at most 24), for
    // failure messages; empty when they are equal.
    static QString differences(const QByteArray& actual, const QByteArray& expected);
    // True when the program said that a function is not available yet.
    bool saidNotAvailable() const;
};
