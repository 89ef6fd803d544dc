// The unattended answerer (LUMAQ_ANSWER_PROMPTS) on boxes of standard buttons: it answers them itself,
// so that an unattended run never waits on a real box, and the answer keeps its meaning ("no" lets a
// changed dialog close without writing, "yes" writes it).
#include "app/autoanswerprompts.h"
#include "common/guitest.h"
#include "common/testimage.h"
#include "devicerecord.h"
#include "dialogfixture.h"
#include "forms/form_change_device_options_audio_intercom.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

constexpr unsigned short IntercomId = 6;

// Presses Escape on any real message box that comes up (a box that Escape does not close, such as
// Save/Discard, gets its first button clicked), so that a test of a fault ends; counts the boxes.
class RealBoxWatch
{
public:
    RealBoxWatch()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                m_last = nullptr;
            } else if (box == m_last) {
                box->buttons().first()->click();
            } else {
                ++shown;
                m_last = box;
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        m_timer.start();
    }
    int shown = 0;

private:
    QTimer m_timer;
    QMessageBox* m_last = nullptr;
};

} // namespace

class TestAutoAnswerPrompts : public QObject
{
    Q_OBJECT
private slots:
    void standardBoxes_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("expected");
        const int yesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        const int saveDiscard = QMessageBox::Save | QMessageBox::Discard;
        const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
        QTest::newRow("yes: yes/no/cancel") << true << yesNoCancel << int(QMessageBox::Yes) << 0x00004000;
        QTest::newRow("no: yes/no/cancel") << false << yesNoCancel << int(QMessageBox::Yes) << 0x00010000;
        QTest::newRow("yes: save/discard") << true << saveDiscard << int(QMessageBox::Save) << 0x00000800;
        QTest::newRow("no: save/discard") << false << saveDiscard << int(QMessageBox::Save) << 0x00800000;
        QTest::newRow("yes: ok/cancel") << true << okCancel << int(QMessageBox::Cancel) << 0x00000400;
        QTest::newRow("no: ok/cancel") << false << okCancel << int(QMessageBox::Ok) << 0x00400000;
        QTest::newRow("no: ok only") << false << int(QMessageBox::Ok) << int(QMessageBox::Ok) << 0x00000400;
    }
    void standardBoxes()
    {
        QFETCH(bool, answerYes);
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, expected);
        AutoAnswerPrompts prompts(answerYes);
        RealBoxWatch watch;
        const int answer = prompts.askStandard(nullptr, Prompts::Icon::Information, QStringLiteral("Lumaq Revura"),
                                               QStringLiteral("The device settings has been modified."),
                                               QStringLiteral("Do you want to save your changes?"), buttons,
                                               defaultButton, {});
        QCOMPARE(watch.shown, 0);
        QCOMPARE(answer, expected);
    }

    // A changed option dialog closed in an unattended run: "no" drops the edits and the dialog goes,
    // "yes" writes them.
    void changedDialogClosed_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("writes");
        QTest::newRow("no") << false << false << 0;
        QTest::newRow("yes") << true << true << 1;
    }
    void changedDialogClosed()
    {
        QFETCH(bool, answerYes);
        QFETCH(bool, open);
        QFETCH(int, writes);
        DialogFixture f(false);
        f.devices.AddOrReplaceDevice(deviceRecord(IntercomId, QStringLiteral("00:1A:2B:3C:4D:06"),
                                                  "127.0.0.6", 0xCC, 22, "Hall"));
        using D = form_change_device_options_audio_intercom;
        auto dialog = std::make_unique<D>(&f.mainWindow, &f.base);
        f.bind(dialog.get());
        QObject::connect(&f.net, &NetworkManagerDouble::Show_AudioIntercom_OptionsForm, dialog.get(),
                         &D::OnShow_AudioIntercom_OptionsForm);
        QObject::connect(dialog.get(), &D::ReadFileFromDevice, &f.net, &NetworkManagerDouble::OnReadFileFromDevice);
        QObject::connect(&f.net, &NetworkManagerDouble::FileReadedFromDevice, dialog.get(),
                         &D::OnFileReadedFromDevice);
        // An 8118 image (model 22) of intercom 6 at 127.0.0.6, mask 255.0.0.0 (352), 4 rings (0x0500),
        // ringtone 1 (0x0501), privacy 3600 s (0x1A00), admin password "1357" (0x0540).
        TestImage image(22, 1, 4, 0);
        image.deviceId(IntercomId).ip(127, 0, 0, 6).poke(352, QByteArray::fromHex("ff000000"));
        image.pokeByte(0x0500, 4).pokeByte(0x0501, 1).pokeU32Le(0x1A00, 3600).pokeText(0x0540, "1357");
        emit f.net.Show_AudioIntercom_OptionsForm(IntercomId, NetworkManagerDouble::ipBytes(127, 0, 0, 6),
                                                  "127.0.0.6", image);
        QVERIFY(GuiTest::showActive(dialog.get()));
        QVERIFY(GuiTest::pickComboItem(GuiTest::child<QComboBox>(dialog.get(), "cmbRingTone"), 0));
        QVERIFY(f.apply()->isEnabled());

        AutoAnswerPrompts prompts(answerYes);
        Prompts::setInstance(&prompts);
        RealBoxWatch watch;
        dialog->close();
        Prompts::setInstance(&f.prompts);
        QCOMPARE(watch.shown, 0);
        QCOMPARE(dialog->isVisible(), open);
        QCOMPARE(f.net.writes.size(), writes);
    }
};

QTEST_MAIN(TestAutoAnswerPrompts)
#include "tst_autoanswerprompts.moc"
