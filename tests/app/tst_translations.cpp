/*
 * Checks the program's translation catalogues in two ways: compiled .qm files are loaded and asked
 * for known texts, and the .ts sources are parsed so that messages can be compared with what comes
 * out for them. Two tests also build real dialogs with the Italian catalogue in place and read
 * their widgets back. An installed translator acts on the whole application, so the tests that
 * install one hold it in a scope object, which takes it out again before the next test starts. The
 * helpers in the anonymous namespace carry the parsing and the text comparisons, and the test
 * slots hold the expected texts.
 */
#include "app/form_app_preferences.h"
#include "common/appsettings.h"
#include "common/scriptedprompts.h"
#include "common/testenv.h"
#include "report/form_norvapdfreport.h"
#include "report/form_report_filter.h"
#include "report/widget_filter_select_devices.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The closing slash is needed, because file names are appended to this directly.
const QString kLanguages = QStringLiteral(":/translator/Languages/");

// One message element of a .ts file. Context, source and comment together are the key by which a
// translator finds the translation, so a check that looks a message up has to pass all three.
struct TsMessage
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    // Stays true unless a translation element carries a type attribute. A message without any
    // translation element therefore counts as finished with an empty text, which is why the
    // completeness test checks both members.
    bool finished = true;
};

// The messages of a .ts source of the repository.
QList<TsMessage> readTs(const QString& fileName)
{
    QList<TsMessage> messages;
    QFile file(TestEnv::sourceDir() + QStringLiteral("/resources/translations/") + fileName);
    // A file that cannot be opened gives an empty list, as a malformed one does. The callers
    // require more than 100 messages, so neither case passes as a loop over nothing.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage current;
    // The reader goes through the file token by token. The context name is kept from one message
    // to the next, while the children of a message fill the current record until its end tag is
    // reached.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("context")) {
                // Without this, a context that has no name would take over the name of the context
                // before it.
                context.clear();
            } else if (name == QLatin1String("name")) {
                // Reads on to the closing tag of the element, so the loop does not see that tag. A
                // child element inside raises a parse error, and that empties the whole result.
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                // Starts from a blank record, so that a message without a comment does not inherit
                // the comment of the message before.
                current = TsMessage();
                current.context = context;
            } else if (name == QLatin1String("source")) {
                current.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                current.comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                // The attributes have to be taken before readElementText() moves the reader on to
                // the closing tag.
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                // Whatever the type says, for example "unfinished", its presence alone marks the
                // message as not finished.
                current.finished = type.isEmpty();
                current.translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // Appended at the end tag, when the children have been read in whatever order they
            // came.
            messages.append(current);
        }
    }
    // A parse error throws away the messages read so far, so a caller does not mistake half a
    // catalogue for a whole one.
    return xml.hasError() ? QList<TsMessage>() : messages;
}

// The pattern also matches nothing at all, so a text without leading space gives an empty string.
// Line breaks count as space: "\n Ready" gives "\n ".
QString leadingSpace(const QString& s)
{
    return QRegularExpression(QStringLiteral("^\\s*")).match(s).captured();
}

// Finds the run of space that reaches the end of the text: "Please wait  " gives the two closing
// spaces, and the single one between the words is passed over.
QString trailingSpace(const QString& s)
{
    return QRegularExpression(QStringLiteral("\\s*$")).match(s).captured();
}

// Sorting makes the comparison independent of word order but keeps duplicates. "%2 of %1" and "%1
// of %2" both give %1, %2, while a text that lost one of two %1 markers gives a shorter list.
QStringList matches(const QString& pattern, const QString& text)
{
    QStringList out;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured();
    out.sort();
    return out;
}

// Installs a translator for the scope of the object.
class ScopedTranslator
{
public:
    // Installs the translator only after a successful load, so a false return leaves the
    // application as it was.
    bool load(const QString& path)
    {
        if (!m_translator.load(path))
            return false;
        // The application stores just the pointer, so the translator must stay alive for as long
        // as it is installed.
        QCoreApplication::installTranslator(&m_translator);
        return true;
    }
    // Also right after a failed load: removing a translator that was not installed does nothing.
    ~ScopedTranslator() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once for each row.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void resourcesArePresent_data()
    {
        QTest::addColumn<QString>("file");
        // The file name serves as the row's name too, so the log says which catalogue is absent.
        for (const char* f : {"Wizard_en.qm", "Wizard_it.qm", "qt_en.qm", "qt_it.qm"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    // Asks the resource system and not the disk, so a catalogue dropped from the resource list
    // fails here under its own name.
    void resourcesArePresent()
    {
        QFETCH(QString, file);
        QVERIFY2(QFile::exists(kLanguages + file), qPrintable(file));
    }

    // Loaded the way the program entry loads them: the base name, the loader adds ".qm".
    void italianTurnsShellTextsIntoItalian()
    {
        ScopedTranslator program;
        QVERIFY(program.load(kLanguages + QStringLiteral("Wizard_it")));
        // The first argument is the context under which the text is catalogued. The same English
        // words in another context are a separate message.
        QCOMPARE(QCoreApplication::translate("MainWindow", "Detect Norva Devices"),
                 QString("Rileva dispositivi Norva"));
        QCOMPARE(QCoreApplication::translate("MainWindow", "Preferences"), QString("Preferenze"));
        QCOMPARE(QCoreApplication::translate("form_app_preferences", "Work in OFFLINE Mode"),
                 QString::fromUtf8("Lavora in modalità OFFLINE"));
        // The splash text is written in Italian in the code and stays so.
        const char* splash = "Per ulteriori dettagli e note legali, consulta la schermata \"about\" \n\n\n"
                             "Inizializzazione..";
        // translate() hands the source back when it finds no entry, so this holds whether the
        // catalogue lacks the text or repeats it.
        QCOMPARE(QCoreApplication::translate("QObject", splash), QString::fromLatin1(splash));
    }

    // Works by exclusion. The deliberate renamings are checked one by one first, then the whole
    // catalogue is walked and whatever is not on these lists must come out unchanged. A new
    // renaming in the English catalogue has to be added to a list here, or the closing loop fails.
    void englishKeepsTheProgramTexts()
    {
        ScopedTranslator program;
        QVERIFY(program.load(kLanguages + QStringLiteral("Wizard_en")));
        QCOMPARE(QCoreApplication::translate("MainWindow", "Detect Norva Devices"),
                 QString("Detect Norva Devices"));
        QCOMPARE(
            QCoreApplication::translate("QObject",
                                        "Per ulteriori dettagli e note legali, consulta la schermata "
                                        "\"about\" \n\n\nInizializzazione.."),
            QString("For more details and legal notes, see the \"about\" screen \n\n\nInitialization.."));

        // The site report dialog names its groups and three address-book boxes more plainly.
        const QString label = QStringLiteral("<html><head/><body><p align=\"center\"><span style=\" "
                                             "font-size:8pt;\">%1</span></p></body></html>");
        // The last pair is wrapped in the label markup, because the catalogue's source text is the
        // complete rich text and not just the sentence.
        const QList<QPair<QString, QString>> renamed = {
            {"Service", "Services (A. Book)"},
            {"Intercoms", "Intercoms (A. Book)"},
            {"Cameras", "Cameras (A. Book)"},
            {"Speaker units", "Door Panels (8107/8109/8101)"},
            {"Digital call panels", "Door Panels (8102/8106)"},
            {label.arg("Please insert the options you want show into the installation report"),
             label.arg("Please select the informations you want show into the installation report")}};
        // Filled from the same pairs that are checked, so the exclusion below cannot drift away
        // from them.
        QStringList renamedSources;
        for (const auto& r : renamed) {
            QCOMPARE(QCoreApplication::translate("form_NorvaPDFReport", r.first.toUtf8().constData()), r.second);
            renamedSources << r.first;
        }
        // The keypad panels' dialogs carry a few keys that only the catalogue turns into display text.
        const QList<QPair<QString, QString>> keys = {{"ACC_CTRL", "ACCESS\nCONTROL"},
                                                     {"BUTTONS", "APT"},
                                                     {"OUTGOING_CALL_STARTED__ACTION", "OUTGOING CALL (SELECT AN OPTION)"}};
        // Both contexts carry the same three keys, which makes six lookups.
        const QStringList keyContexts = {"form_change_device_options_pdc_8102", "form_change_device_options_pdc_8106"};
        for (const QString& context : keyContexts) {
            for (const auto& k : keys)
                QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), k.first.toUtf8().constData()),
                         k.second);
        }
        QCOMPARE(QCoreApplication::translate("HomeScreenKeypadEditor", "SPECIAL_BUTTONS"), QString("SPECIAL KEYS"));

        // The outdoor-panel dialogs' key texts show as their display texts.
        const QList<QPair<QString, QString>> panelKeys = {
            {"ACC_CTRL", "ACCESS\nCONTROL"}, {"OUTGOING_CALL_STARTED__ACTION", "OUTGOING CALL (SELECT AN OPTION)"}};
        // BUTTONS is entered by hand because its display text differs between the dialogs: BUTTON
        // for the 8109 and BUTTONS for the 8107. It cannot share the loop below, which expects one
        // text for the three.
        QStringList keySources{"BUTTONS"};
        for (const char* dialog : {"form_change_device_options_pdc_8107", "form_change_device_options_pdc_8109",
                                   "form_change_device_options_pdc_8101"}) {
            for (const auto& k : panelKeys) {
                QCOMPARE(QCoreApplication::translate(dialog, k.first.toUtf8().constData()), k.second);
                // A key is added again for each dialog. The list is only searched, so the repeats
                // do not matter.
                keySources << k.first;
            }
        }
        QCOMPARE(QCoreApplication::translate("form_change_device_options_pdc_8109", "BUTTONS"), QString("BUTTON"));
        QCOMPARE(QCoreApplication::translate("form_change_device_options_pdc_8107", "BUTTONS"), QString("BUTTONS"));

        // Every other text comes out exactly as the code has it, odd spellings included.
        const QList<TsMessage> messages = readTs(QStringLiteral("Wizard_en.ts"));
        // Without this, a catalogue that could not be read would let the loop below pass with
        // nothing checked.
        QVERIFY(messages.size() > 100);
        for (const TsMessage& m : messages) {
            if (m.context == QLatin1String("QObject") && m.source.startsWith(QLatin1String("Per ulteriori")))
                continue;
            if (m.context == QLatin1String("form_NorvaPDFReport") && renamedSources.contains(m.source))
                continue;
            // Only the listed keys are excused. The other texts of these dialogs still go through
            // the comparison.
            if (m.context.startsWith(QLatin1String("form_change_device_options_pdc_810")) && keySources.contains(m.source))
                continue;
            if (keyContexts.contains(m.context) && std::any_of(keys.begin(), keys.end(), [&](const auto& k) {
                    return k.first == m.source;
                }))
                continue;
            if (m.context == QLatin1String("HomeScreenKeypadEditor") && m.source == QLatin1String("SPECIAL_BUTTONS"))
                continue;
            const QByteArray source = m.source.toUtf8();
            const QByteArray comment = m.comment.toUtf8();
            // The comment tells apart messages that share context and source. A null pointer says
            // that there is none.
            QCOMPARE(QCoreApplication::translate(m.context.toUtf8().constData(), source.constData(),
                                                 comment.isEmpty() ? nullptr : comment.constData()),
                     m.source);
        }
    }

    // Texts the program shows that reach the box without a translation of their own on the way (the
    // main window looks a worker's message up when it shows it), or that the Italian catalogue
    // lacked: each has its Italian text, and the English catalogue leaves it as it is.
    void programTextsOfTheBoxesInItalian_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("italian");
        const QList<QStringList> rows = {
            {"MainWindow", "System restored from backup completed",
             QString::fromUtf8("Ripristino dell'impianto dal backup completato")},
            {"MainWindow",
             "One or more devices have old firmware, please update the firmware before continuing",
             QString::fromUtf8(
                 "Uno o più dispositivi hanno un firmware obsoleto: aggiornare il firmware prima di "
                 "continuare")},
            {"MainWindow",
             "It's recommended to remake a backup of the system since you've replaced one device.",
             QString::fromUtf8(
                 "Si consiglia di rifare il backup dell'impianto, dato che è stato sostituito un "
                 "dispositivo.")},
            {"MainWindow",
             "No devices detected, try changing the network settings in application preferences",
             "Nessun dispositivo rilevato, provare a modificare le impostazioni di rete nelle preferenze del "
             "programma"},
            {"MainWindow", "Uncorrect Device ID", "ID dispositivo non corretto"},
            {"MainWindow", "VIDEO DOOR PANEL", "POSTO ESTERNO"},
            {"BackupDeviceTable", "Door Panel", "Posti Esterni"},
            {"BackupDeviceTable", "Indoor Stations", "Posti Interni"},
            {"BackupDeviceTable", "I/O Devices", "Dispositivi I/O"},
            {"BackupDeviceTable", "Analyzing .sbk file. Please wait ...      ",
             "Analisi del file .sbk in corso. Attendere ...      "},
            {"widget_filter_select_devices", "Indoor Stations", "Posti Interni"},
            {"NorvaNetwork", "INIT ERROR", "ERRORE DI INIZIALIZZAZIONE"},
            {"NorvaNetwork", "ERROR ERASING ON DEVICE 66", "ERRORE DI CANCELLAZIONE SUL DISPOSITIVO 66"},
            {"ProgramEntry", "The Lumaq Revura is already running!",
             QString::fromUtf8("Lumaq Revura è già in esecuzione!")},
            {"QObject", "Apt No. already used", QString::fromUtf8("N. app. già in uso")},
            // A spoiled settings file, said at start and at a refused save.
            {"SettingsFileNotice",
             "%1 holds lines that cannot be read as settings, and the program never writes over such a file.",
             QString::fromUtf8(
                 "%1 contiene righe che non possono essere lette come impostazioni, e il programma "
                 "non sovrascrive mai un file simile.")},
            {"SettingsFileNotice",
             "Meanwhile the program uses the default of every setting, and the preferences cannot be saved.",
             QString::fromUtf8(
                 "Nel frattempo il programma usa il valore predefinito di ogni impostazione, e le "
                 "preferenze non possono essere salvate.")},
            {"MainWindow", "The language was not changed.",
             QString::fromUtf8("La lingua non è stata cambiata.")},
            {"SingleInstanceGuard", "%1 is a link, which is not followed",
             QString::fromUtf8("%1 è un collegamento, che non viene seguito")},
        };
        // The row's name is the context and up to 40 characters of the source, for example
        // "MainWindow: Uncorrect Device ID".
        for (const QStringList& r : rows)
            QTest::newRow(qPrintable(r.at(0) + QStringLiteral(": ") + r.at(1).left(40)))
                << r.at(0) << r.at(1) << r.at(2);
    }

    // Takes one source text through both catalogues in turn.
    void programTextsOfTheBoxesInItalian()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, italian);
        const QByteArray c = context.toUtf8();
        const QByteArray s = source.toUtf8();
        {
            // The block ends the Italian translator before the English one goes in. With both
            // installed, a text that the English catalogue lacks would be looked up in the Italian
            // one and come back translated.
            ScopedTranslator program;
            QVERIFY(program.load(kLanguages + QStringLiteral("Wizard_it")));
            QCOMPARE(QCoreApplication::translate(c.constData(), s.constData()), italian);
        }
        ScopedTranslator program;
        QVERIFY(program.load(kLanguages + QStringLiteral("Wizard_en")));
        // Passes for an entry equal to its source as well as for no entry.
        QCOMPARE(QCoreApplication::translate(c.constData(), s.constData()), source);
    }

    void preferencesDialogInItalian()
    {
        ScopedTranslator program;
        QVERIFY(program.load(kLanguages + QStringLiteral("Wizard_it")));
        // Done before the dialog is built, so that settings left by an earlier test do not decide
        // what it shows and the tick below is a real change.
        QFile::remove(AppSettings::filePath()); // defaults: offline mode off
        QWidget mainWindow;
        form_app_preferences dialog(&mainWindow);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Preferenze"));
        QCOMPARE(dialog.findChild<QPushButton*>("btnSavePreferences")->text(), QString("Salva"));
        QCOMPARE(dialog.findChild<QGroupBox*>("groupBox_2")->title(), QString("IMPOSTAZIONI DI RETE"));
        QCOMPARE(dialog.findChild<QComboBox*>("cmbDefaultLanguage_ForNewDevices")->itemText(1),
                 QString("Italiano"));

        // Has to exist before Save is clicked, since it is what records the message the click
        // brings up.
        ScriptedPrompts prompts;
        QCheckBox* offline = dialog.findChild<QCheckBox*>("chkWorkOffline");
        offline->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnSavePreferences"), Qt::LeftButton);
        // Comparing with a list of one text also proves that no second message was shown.
        QCOMPARE(prompts.texts(), QStringList{QString::fromUtf8(
                                      "Per entrare in MODALITÀ OFFLINE chiudere e riaprire il programma")});
    }

    // The texts are taken once, when the forms are built: the catalogue is loaded first.
    void reportDialogsInItalian()
    {
        ScopedTranslator program;
        QVERIFY(program.load(kLanguages + QStringLiteral("Wizard_it")));
        // Built without the two objects it can be given. The test reads widget texts and produces
        // no report.
        form_NorvaPDFReport report(nullptr, nullptr);
        QCOMPARE(report.windowTitle(), QStringLiteral("Lumaq Revura"));
        // Widgets are looked up by object name here, so renaming one in the form calls for the
        // same change in this test.
        QCOMPARE(report.findChild<QGroupBox*>("GroupBoxVideoIntercom")->title(), QString("Videocitofoni"));
        QCOMPARE(report.findChild<QGroupBox*>("GroupBoxOutdoorPanel8107AndX")->title(),
                 QString("Posti Esterni (8107/8109/8101)"));
        QCOMPARE(report.findChild<QCheckBox*>("CheckBoxVideoIntercom_Service")->text(), QString("Servizi (Rubrica)"));
        QCOMPARE(report.findChild<QGroupBox*>("GroupBoxRelayModule")->title(), QString::fromUtf8("Modulo Relè"));
        // The catalogue's own spelling.
        QCOMPARE(report.findChild<QCheckBox*>("CheckBoxVideoIntercom_Thermostat")->text(), QString("Thermostato"));
        QCOMPARE(report.findChild<QCheckBox*>("CheckBoxVideoIntercom_Other")->toolTip(),
                 QString(" - Lingue<br> - Stile UI"));
        // Found by its type: the filter form is a child of the report dialog.
        auto* filter = report.findChild<form_report_filter*>();
        QVERIFY(filter);
        auto* combo = filter->findChild<QComboBox*>("comboBox");
        QStringList kinds;
        for (int i = 0; i < combo->count(); ++i)
            kinds << combo->itemText(i);
        // The list comparison fixes the order of the entries as well as their texts.
        QCOMPARE(kinds, (QStringList{"Nessun filtro", "Da IP a IP", "Da ID a ID", "Seleziona Dispositivi"}));
        QWidget* page = filter->selectPage();
        // The expected text follows the catalogue letter by letter, including the two words
        // written together.
        QCOMPARE(page->findChild<QRadioButton*>("rb_order_by_Ip")->text(), QString("Ordina perIp"));
        QCOMPARE(page->findChild<QRadioButton*>("rb_order_by_Model")->text(), QString("Ordina per Modello"));
        QCOMPARE(page->findChild<QPushButton*>("pushButton")->text(), QString("Applica"));
    }

    void qtCataloguesLoad()
    {
        {
            ScopedTranslator qt;
            QVERIFY(qt.load(kLanguages + QStringLiteral("qt_it.qm")));
            // Qt's own buttons in Italian: the catalogue's parts are found beside it.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annulla"));
        }
        // The Italian translator is gone by now. Since "Cancel" would also come back without an
        // entry, it is the load above the comparison that shows the catalogue is there.
        ScopedTranslator qt;
        QVERIFY(qt.load(kLanguages + QStringLiteral("qt_en.qm")));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    }

    // The translator is not installed, so no scope object is needed.
    void unknownLanguageLoadsNothing()
    {
        QTranslator translator;
        // load() does not stop at the full name: it also strips the part after the underscore and
        // tries "Wizard" and "Wizard.qm". The refusal shows that no such general catalogue stands
        // in for a language without its own.
        QVERIFY(!translator.load(kLanguages + QStringLiteral("Wizard_fr")));
    }

    // Each Italian text is finished and keeps what the code relies on: the spaces at either end
    // (texts are joined at run time), the line breaks, the %1 markers and the markup.
    void italianCatalogueIsCompleteAndConsistent()
    {
        const QList<TsMessage> messages = readTs(QStringLiteral("Wizard_it.ts"));
        QVERIFY(messages.size() > 100);
        for (const TsMessage& m : messages) {
            // Names the message in each failure text, as one loop covers the whole catalogue.
            const QString where = m.context + QStringLiteral(": ") + m.source;
            QVERIFY2(m.finished && !m.translation.isEmpty(), qPrintable("not translated: " + where));
            // The spaces themselves are compared, not just their number, so a tab in place of a
            // blank fails too.
            QVERIFY2(leadingSpace(m.translation) == leadingSpace(m.source),
                     qPrintable("leading space: " + where));
            QVERIFY2(trailingSpace(m.translation) == trailingSpace(m.source),
                     qPrintable("trailing space: " + where));
            // The access-control tab of the keypad panels' dialogs is a key shown on two lines.
            const bool twoLineKey = m.source == QLatin1String("ACC_CTRL") && m.translation.count(QLatin1Char('\n')) == 1;
            // ACC_CTRL has no line break of its own and may gain exactly one. Other texts must
            // keep their number of breaks.
            QVERIFY2(twoLineKey || m.translation.count(QLatin1Char('\n')) == m.source.count(QLatin1Char('\n')),
                     qPrintable("line breaks: " + where));
            // Matches %1 and %12 as well as the localised form %L1. The markers may change places
            // but none may be lost or added.
            QVERIFY2(matches(QStringLiteral("%L?\\d+"), m.translation) ==
                         matches(QStringLiteral("%L?\\d+"), m.source),
                     qPrintable("markers: " + where));
            // Compares tag names without their attributes: <p align="center"> counts as "<p" and
            // its closing tag as "</p". A translation may restyle a tag but not drop one.
            QVERIFY2(matches(QStringLiteral("</?\\w+"), m.translation) ==
                         matches(QStringLiteral("</?\\w+"), m.source),
                     qPrintable("markup: " + where));
        }
    }
};

// Supplies main() with an application object, which the dialogs need. The .moc file is included
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
