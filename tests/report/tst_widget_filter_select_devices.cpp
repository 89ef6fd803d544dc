/*
 * Builds a device choice page over a fixed set of seven devices and checks how its From and To
 * lists are filled, ordered, exchanged and read out. init() and cleanup() run around each test
 * function and each data row, so every case starts with a new page and empty lists. Lists are
 * compared as texts through rows(), where a group heading counts as a row of its own. Row numbers
 * shift whenever the page lists its devices again, so tests look a row up by its text right before
 * they move it.
 */
#include "reportguifixture.h"

#include "common/guitest.h"
#include "common/scriptedprompts.h"
#include "registry/norvadevices.h"
#include "report/widget_filter_select_devices.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ReportGuiFixture;

namespace {

// Door panels of both type bytes, intercoms, a module without an ID, an IP interface.
const QVector<Dev> Site = {
    {"02:00:00:00:00:01", 30, 0xBB, 16, "192.168.1.100", "Gate"},
    {"02:00:00:00:00:02", 7, 0x11, 28, "192.168.1.20", "Side"},
    {"02:00:00:00:00:03", 12, 0xAA, 17, "10.0.0.5", "Flat 1"},
    {"02:00:00:00:00:04", 5, 0xDD, 22, "192.168.1.3", "Lobby"},
    {"02:00:00:00:00:05", 65535, 0xCC, 20, "9.255.255.255", ""},
    {"02:00:00:00:00:06", 40, 0xEE, 23, "192.168.1.50", "Bridge"},
    {"02:00:00:00:00:07", 7, 0xBB, 25, "192.168.1.21", "Back"},
};

// Headings of the listing by model, in the order they are expected. A device row reads as two
// blanks, the ID, " - " and the name, so a filter for " - " leaves the headings out.
const QString DoorPanel = QStringLiteral("Door Panel");
const QString Indoor = QStringLiteral("Indoor Stations");
const QString Io = QStringLiteral("I/O Devices");

} // namespace

// The device choice page offscreen: its rows, the grouped listing, the three orders, moves made
// the way a drop makes them (the target's model takes the dragged rows' data, then the source
// removes them), the Ctrl key, Apply and the chosen IDs.
class tst_widget_filter_select_devices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formAndListSettings();
    void headerAndDeviceRows();
    void modelPictures_data();
    void modelPictures();
    void firstFillGroupsByKind();
    void firstFillKeepsRowsAndEmptyListAddsNone();
    void orders_data();
    void orders();
    void movesAreListedAgainInTheCheckedOrder_data();
    void movesAreListedAgainInTheCheckedOrder();
    void movingTheSameDeviceTwiceKeepsOneRow();
    void noRelistingWhileTheOtherListHasSelectedRows();
    void ctrlKeyStopsDragging();
    void applyNeedsAChosenDevice();
    void chosenIdsAndRepeatedRows();
    void resetEmptiesBothLists();

private:
    // A drop of the rows `rows` of `from` below the rows of `to`, with the move action.
    static void move(QListWidget* from, const QList<int>& rows, QListWidget* to);
    // The text must be in the list: for a missing one indexOf gives -1, and item(-1) in move()
    // would be null.
    static int rowOf(const QListWidget* list, const QString& text);

    // The page gets a raw pointer to the devices, so they must outlive it. Members are destroyed
    // in reverse order of declaration, which ends the page first, as cleanup() does too.
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<NorvaDevices> m_devices;
    std::unique_ptr<widget_filter_select_devices> m_page;
};

void tst_widget_filter_select_devices::init()
{
    // Device rows carry a NorvaDevice under Qt::UserRole, and an item model's mimeData() streams
    // the role values. The type must be known to Qt's meta-type system before a row can be
    // dragged.
    registerNorvaDeviceMetaTypes();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_devices = std::make_unique<NorvaDevices>();
    fill(*m_devices, Site);
    m_page = std::make_unique<widget_filter_select_devices>(nullptr, m_devices.get());
    GuiTest::showActive(m_page.get());
}

// Takes down what init() built in the opposite order, the page before the devices it points to.
void tst_widget_filter_select_devices::cleanup()
{
    m_page.reset();
    m_devices.reset();
    m_prompts.reset();
}

// Copies the rows through the models' own MIME data and then deletes the originals, so the page
// sees the same model signals as in a drag with the mouse. A QVERIFY that fails here leaves this
// helper only; the calling test goes on but is marked as failed.
void tst_widget_filter_select_devices::move(QListWidget* from, const QList<int>& rows, QListWidget* to)
{
    // The removal below goes by the selection, so rows still selected from before would be deleted
    // without having been dropped.
    from->clearSelection();
    QModelIndexList indexes;
    for (int r : rows) {
        from->item(r)->setSelected(true);
        indexes << from->model()->index(r, 0);
    }
    std::unique_ptr<QMimeData> data(from->model()->mimeData(indexes));
    // Row -1 with an invalid parent means no particular place, and a list model then appends the
    // rows at its end.
    QVERIFY(to->model()->dropMimeData(data.get(), Qt::MoveAction, -1, 0, QModelIndex()));
    // As the view does after a move: the selected rows leave the source, range by range.
    const QItemSelection selection = from->selectionModel()->selection();
    // A QItemSelectionRange holds persistent indexes, so its top() follows earlier removals. With
    // rows 1 and 5 selected and nothing else changing the list, removing row 1 turns the other
    // range's top into 4.
    for (const QItemSelectionRange& range : selection)
        from->model()->removeRows(range.top(), range.height());
}

int tst_widget_filter_select_devices::rowOf(const QListWidget* list, const QString& text)
{
    return rows(list).indexOf(text);
}

void tst_widget_filter_select_devices::formAndListSettings()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("widget_filter_select_devices"));
    QCOMPARE(m_page->size(), QSize(500, 400));
    QCOMPARE(m_page->GetHeight(), 400);
    struct Child
    {
        const char* name;
        QRect geometry;
        const char* text;
    };
    for (const Child& c :
         {Child{"label", {10, 24, 47, 13}, "From:"}, Child{"label_2", {250, 24, 47, 13}, "To:"},
          Child{"pushButton", {390, 375, 91, 20}, "Apply"},
          Child{"rb_order_by_Id", {10, 0, 91, 17}, "Order by Id"},
          Child{"rb_order_by_Ip", {100, 0, 91, 17}, "Order by Ip"},
          Child{"rb_order_by_Model", {190, 0, 131, 17}, "Order by Model"}}) {
        auto* w = m_page->findChild<QWidget*>(QString::fromLatin1(c.name));
        QVERIFY2(w, c.name);
        QCOMPARE(w->geometry(), c.geometry);
        // Reading "text" as a property lets one loop serve labels, push button and radio buttons,
        // which share no base class with a text() method.
        QCOMPARE(w->property("text").toString(), QString::fromLatin1(c.text));
        QCOMPARE(w->parentWidget(), m_page.get());
    }
    GUITEST_CHILD(QWidget, box, m_page.get(), "widget");
    QCOMPARE(box->geometry(), QRect(0, 20, 491, 351));
    QCOMPARE(m_page->fromList()->parentWidget(), box);
    // Measured inside the box, which starts at y 20 of the page: the list begins at y 39, just
    // below the "From:" label that ends at y 36.
    QCOMPARE(m_page->fromList()->geometry(), QRect(5, 19, 231, 331));
    QCOMPARE(m_page->toList()->geometry(), QRect(250, 19, 231, 331));
    for (QListWidget* list : {m_page->fromList(), m_page->toList()}) {
        QCOMPARE(list->dragDropMode(), QAbstractItemView::DragDrop);
        QCOMPARE(list->defaultDropAction(), Qt::MoveAction);
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(list->iconSize(), QSize(30, 30));
        QCOMPARE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(list->alternatingRowColors());
        // With overwrite mode off, a drop inserts new rows instead of replacing the data of
        // existing ones.
        QVERIFY(!list->dragDropOverwriteMode());
        QCOMPARE(list->viewport()->cursor().shape(), Qt::ArrowCursor);
        // Constructing the page lists nothing, even though the devices are already there; that
        // takes a call of FillDeviceLists().
        QCOMPARE(list->count(), 0);
    }
    GUITEST_CHILD(QRadioButton, byModel, m_page.get(), "rb_order_by_Model");
    QVERIFY(byModel->isChecked());
    // Tab goes through the order buttons, the two lists and Apply.
    QCOMPARE(
        tabChain(m_page->findChild<QWidget*>(QStringLiteral("rb_order_by_Id")), 6),
        (QStringList{"rb_order_by_Id", "rb_order_by_Ip", "rb_order_by_Model", "From", "To", "pushButton"}));
}

void tst_widget_filter_select_devices::headerAndDeviceRows()
{
    m_page->AddGroupHeaderItem(QStringLiteral("Door Panel"), widget_filter_select_devices::ToList);
    NorvaDevice unnamed = record({"02:00:00:00:00:09", 65535, 0xBB, 16, "0.0.0.0", ""});
    m_page->AddDeviceItem(unnamed, widget_filter_select_devices::ToList);
    m_page->AddDeviceItem(record(Site.at(0)), 7); // no such list: nothing
    QListWidget* to = m_page->toList();
    QCOMPARE(to->count(), 2);
    QCOMPARE(m_page->fromList()->count(), 0);

    const QListWidgetItem* header = to->item(0);
    QCOMPARE(header->text(), QStringLiteral("Door Panel"));
    // Without flags a heading can be neither selected nor dragged, so it cannot become part of a
    // move.
    QCOMPARE(header->flags(), Qt::ItemFlags(Qt::NoItemFlags));
    QCOMPARE(header->background().color(), QColor(220, 220, 220, 255));
    QCOMPARE(header->sizeHint(), QSize(0, 15));
    // 0x84 is Qt::AlignVCenter (0x80) plus Qt::AlignHCenter (0x04).
    QCOMPARE(header->textAlignment(), 0x84);
    // A heading carries no record, which is what sets it apart from a device row in the same list.
    QVERIFY(!header->data(Qt::UserRole).isValid());

    const QListWidgetItem* device = to->item(1);
    // The ID is printed as an unsigned number, 65535 and not -1, and an empty name leaves the
    // separator with its trailing blank.
    QCOMPARE(device->text(), QStringLiteral("  65535 - "));
    // 0x25 is selectable (0x01), drag enabled (0x04) and enabled (0x20). Drop enabled (0x08) is
    // missing, so a device row is not itself a drop target.
    QCOMPARE(int(device->flags()), 0x25);
    QCOMPARE(device->sizeHint(), QSize(0, 30));
    // 0x81 is Qt::AlignVCenter (0x80) plus Qt::AlignLeft (0x01).
    QCOMPARE(device->textAlignment(), 0x81);
    const NorvaDevice stored = device->data(Qt::UserRole).value<NorvaDevice>();
    QCOMPARE(stored.MacAddress_Str, QStringLiteral("02:00:00:00:00:09"));
    QCOMPARE(stored.EepromMap.size(), 8192); // the whole record, not only what the row shows
}

void tst_widget_filter_select_devices::modelPictures_data()
{
    QTest::addColumn<int>("modelId");
    QTest::addColumn<QString>("picture");
    QTest::newRow("8107") << 16 << ":/images/IconKeys/8107.png";
    QTest::newRow("8109") << 25 << ":/images/IconKeys/8109X.png";
    QTest::newRow("8101") << 28 << ":/images/IconKeys/8101X.png";
    QTest::newRow("8117") << 24 << ":/images/IconKeys/8117.png";
    // Model 23 shares the settings picture with model 0, the one used when a device has no model.
    QTest::newRow("8128") << 23 << ":/images/IconKeys/IconSettings32x32.png";
    QTest::newRow("no model") << 0 << ":/images/IconKeys/IconSettings32x32.png";
}

void tst_widget_filter_select_devices::modelPictures()
{
    QFETCH(int, modelId);
    QFETCH(QString, picture);
    m_page->AddDeviceItem(record({"02:00:00:00:00:09", 9, 0xBB, quint16(modelId), "10.0.0.9", "X"}),
                          widget_filter_select_devices::FromList);
    const QImage shown = m_page->fromList()->item(0)->icon().pixmap(QSize(30, 30)).toImage();
    // The picture 30 pixels wide, then 30 high.
    const QImage expected = QPixmap(picture)
                                .scaledToWidth(30, Qt::FastTransformation)
                                .scaledToHeight(30, Qt::FastTransformation)
                                .toImage();
    // A path that is not in the resources gives a null pixmap. Checked first, it fails the row for
    // the missing picture and not for what the page drew.
    QVERIFY(!expected.isNull());
    // Both scaling steps keep the aspect ratio, so the height ends at 30 while the width depends
    // on the picture: 60 x 90 becomes 30 x 45 and then 20 x 30.
    QCOMPARE(shown.height(), 30);
    // QImage compares unequal when the formats differ, so both sides are brought to the same one
    // first.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

void tst_widget_filter_select_devices::firstFillGroupsByKind()
{
    // Starting from another order lets the last check show that FillDeviceLists() itself goes back
    // to the order by model.
    m_page->findChild<QRadioButton*>(QStringLiteral("rb_order_by_Id"))->setChecked(true);
    // The devices with type bytes 0xBB and 0x11 come under Door Panel, 0xAA and 0xDD under Indoor
    // Stations and 0xCC under I/O Devices; the 0xEE one, Bridge, is left out. Side and Back share
    // ID 7 and keep the order they have in Site.
    m_page->FillDeviceLists();
    // Within a group by ID; the IP interface is not listed.
    QCOMPARE(rows(m_page->fromList()),
             (QStringList{DoorPanel, "  7 - Side", "  7 - Back", "  30 - Gate", Indoor, "  5 - Lobby",
                          "  12 - Flat 1", Io, "  65535 - "}));
    QCOMPARE(m_page->toList()->count(), 0);
    QVERIFY(m_page->findChild<QRadioButton*>(QStringLiteral("rb_order_by_Model"))->isChecked());
}

void tst_widget_filter_select_devices::firstFillKeepsRowsAndEmptyListAddsNone()
{
    // One row already in From is enough to stop the fill: no device and no heading is added. The
    // order button still changes to model.
    m_page->AddDeviceItem(record(Site.at(2)), widget_filter_select_devices::FromList);
    m_page->findChild<QRadioButton*>(QStringLiteral("rb_order_by_Ip"))->setChecked(true);
    m_page->FillDeviceLists();
    QCOMPARE(rows(m_page->fromList()), QStringList{"  12 - Flat 1"});
    QVERIFY(m_page->findChild<QRadioButton*>(QStringLiteral("rb_order_by_Model"))->isChecked());

    NorvaDevices empty;
    widget_filter_select_devices page(nullptr, &empty);
    page.FillDeviceLists();
    QCOMPARE(page.fromList()->count(), 0);

    NorvaDevices bridgesOnly;
    // The one device here is Bridge, which is not listed. The device set is not empty, though, so
    // the three headings appear with nothing below them, unlike the page over no devices at all.
    fill(bridgesOnly, {Site.at(5)});
    widget_filter_select_devices bridges(nullptr, &bridgesOnly);
    bridges.FillDeviceLists();
    QCOMPARE(rows(bridges.fromList()), (QStringList{DoorPanel, Indoor, Io}));
}

void tst_widget_filter_select_devices::orders_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");
    // Gate (30) and Lobby (5) chosen; every device keeps its list.
    QTest::newRow("by ID") << "rb_order_by_Id"
                           << QStringList{"  7 - Side", "  7 - Back", "  12 - Flat 1", "  65535 - "}
                           << QStringList{"  5 - Lobby", "  30 - Gate"};
    QTest::newRow("by IP") << "rb_order_by_Ip"
                           << QStringList{"  65535 - ", "  12 - Flat 1", "  7 - Side", "  7 - Back"}
                           << QStringList{"  5 - Lobby", "  30 - Gate"};
    // Headings belong to this order alone. To shows I/O Devices although no chosen device falls
    // under it.
    QTest::newRow("by model") << "rb_order_by_Model"
                              << QStringList{DoorPanel,       "  7 - Side", "  7 - Back", Indoor,
                                             "  12 - Flat 1", Io,           "  65535 - "}
                              << QStringList{DoorPanel, "  30 - Gate", Indoor, "  5 - Lobby", Io};
}

void tst_widget_filter_select_devices::orders()
{
    QFETCH(QString, button);
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);
    m_page->FillDeviceLists();
    QListWidget* source = m_page->fromList();
    move(source, {rowOf(source, "  30 - Gate")}, m_page->toList());
    move(source, {rowOf(source, "  5 - Lobby")}, m_page->toList());
    // The second click meets a button that is already checked. It must leave the same rows,
    // neither doubled nor in another order.
    for (int twice = 0; twice < 2; ++twice) {
        QTest::mouseClick(m_page->findChild<QRadioButton*>(button), Qt::LeftButton);
        QCOMPARE(rows(m_page->fromList()), from);
        QCOMPARE(rows(m_page->toList()), to);
    }
    for (const char* name : {"rb_order_by_Id", "rb_order_by_Ip", "rb_order_by_Model"})
        QCOMPARE(m_page->findChild<QRadioButton*>(QString::fromLatin1(name))->isChecked(),
                 button == QLatin1String(name));
    QVERIFY(m_page->fromList()->selectedItems().isEmpty());
    // Each row is made anew from its record.
    const QListWidgetItem* gate = m_page->toList()->item(rowOf(m_page->toList(), "  30 - Gate"));
    // The address is not part of the row's text, so finding it here shows that the full record
    // came through the move and the new listing.
    QCOMPARE(gate->data(Qt::UserRole).value<NorvaDevice>().IpAddress_Str, QStringLiteral("192.168.1.100"));
    QCOMPARE(int(gate->flags()), 0x25);
}

void tst_widget_filter_select_devices::movesAreListedAgainInTheCheckedOrder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("to");
    // Gate (30) stands above Side (7), so within a group this listing does not go by ID as the
    // first fill does; Gate was dropped first.
    QTest::newRow("by model") << "rb_order_by_Model" << QStringList{DoorPanel, "  30 - Gate",   "  7 - Side",
                                                                    Indoor,    "  12 - Flat 1", Io};
    QTest::newRow("by ID") << "rb_order_by_Id" << QStringList{"  7 - Side", "  12 - Flat 1", "  30 - Gate"};
    QTest::newRow("by IP") << "rb_order_by_Ip" << QStringList{"  12 - Flat 1", "  7 - Side", "  30 - Gate"};
}

void tst_widget_filter_select_devices::movesAreListedAgainInTheCheckedOrder()
{
    QFETCH(QString, button);
    QFETCH(QStringList, to);
    m_page->FillDeviceLists();
    QTest::mouseClick(m_page->findChild<QRadioButton*>(button), Qt::LeftButton);
    QListWidget* source = m_page->fromList();
    // Several rows in one drop, then one more: each lands below the rows of To.
    move(source, {rowOf(source, "  30 - Gate"), rowOf(source, "  12 - Flat 1")}, m_page->toList());
    // Side is looked up only now, since the first drop took rows out of From and its number may
    // have changed.
    move(source, {rowOf(source, "  7 - Side")}, m_page->toList());
    QCOMPARE(rows(m_page->toList()), to);
    QVERIFY(!rows(m_page->fromList()).contains("  7 - Side"));
    // Seven devices less Bridge make six listed ones, and three of them were moved, so three
    // device rows remain beside the headings.
    QCOMPARE(rows(m_page->fromList()).filter(QStringLiteral(" - ")).size(), 3);
    // And back: a row dragged from To to From is listed in From in the same order.
    QListWidget* chosen = m_page->toList();
    move(chosen, {rowOf(chosen, "  7 - Side")}, m_page->fromList());
    QVERIFY(rows(m_page->fromList()).contains("  7 - Side"));
    QVERIFY(!rows(m_page->toList()).contains("  7 - Side"));
}

void tst_widget_filter_select_devices::movingTheSameDeviceTwiceKeepsOneRow()
{
    m_page->FillDeviceLists();
    QListWidget* source = m_page->fromList();
    const int gate = rowOf(source, "  30 - Gate");
    // The data has to be taken while Gate is still in From; it is a copy and stays usable after
    // the row has gone.
    std::unique_ptr<QMimeData> again(source->model()->mimeData({source->model()->index(gate, 0)}));
    move(source, {gate}, m_page->toList());
    // A second drop of the same row's data (a stale drag): the repeat goes from To.
    QVERIFY(m_page->toList()->model()->dropMimeData(again.get(), Qt::MoveAction, -1, 0, QModelIndex()));
    // A complete move follows the bare drop, and the lists are compared after it, so the single
    // Gate row is required at this point and not between the two steps.
    move(m_page->fromList(), {rowOf(m_page->fromList(), "  5 - Lobby")}, m_page->toList());
    QCOMPARE(rows(m_page->toList()).count("  30 - Gate"), 1);
    QCOMPARE(rows(m_page->toList()), (QStringList{DoorPanel, "  30 - Gate", Indoor, "  5 - Lobby", Io}));
}

void tst_widget_filter_select_devices::noRelistingWhileTheOtherListHasSelectedRows()
{
    m_page->FillDeviceLists();
    QListWidget* source = m_page->fromList();
    move(source, {rowOf(source, "  30 - Gate"), rowOf(source, "  12 - Flat 1")}, m_page->toList());
    QListWidget* to = m_page->toList();
    to->item(rowOf(to, "  30 - Gate"))->setSelected(true);
    // A move inside From while To has a selected row keeps the order the move left.
    const QStringList before = rows(source);
    // moveRow() takes the row to insert before, so count() means the end of the list. Row 1 is
    // Side, the first device below the Door Panel heading.
    QVERIFY(source->model()->moveRow(QModelIndex(), 1, QModelIndex(), source->count()));
    QStringList expected = before;
    // QList::move() takes the final position instead, hence size() - 1 for the same move that
    // count() describes to the model.
    expected.move(1, expected.size() - 1);
    QCOMPARE(rows(source), expected);
    to->clearSelection();
    QVERIFY(source->model()->moveRow(QModelIndex(), 1, QModelIndex(), source->count()));
    QCOMPARE(rows(source).first(), DoorPanel); // listed again by kind
}

void tst_widget_filter_select_devices::ctrlKeyStopsDragging()
{
    m_page->setFocus();
    QTest::keyPress(m_page.get(), Qt::Key_Control);
    for (QListWidget* list : {m_page->fromList(), m_page->toList()}) {
        QCOMPARE(list->dragDropMode(), QAbstractItemView::NoDragDrop);
        QCOMPARE(list->defaultDropAction(), Qt::IgnoreAction);
    }
    // While Ctrl is down From stays usable, and in extended selection mode a Ctrl click there adds
    // or removes single rows. To is disabled for that time.
    QVERIFY(!m_page->toList()->isEnabled());
    QVERIFY(m_page->fromList()->isEnabled());
    QTest::keyRelease(m_page.get(), Qt::Key_Control);
    for (QListWidget* list : {m_page->fromList(), m_page->toList()}) {
        QCOMPARE(list->dragDropMode(), QAbstractItemView::DragDrop);
        QCOMPARE(list->defaultDropAction(), Qt::MoveAction);
    }
    QVERIFY(m_page->toList()->isEnabled());
    // Other keys must leave dragging alone: Shift and a letter change neither the drag mode nor
    // To.
    QTest::keyPress(m_page.get(), Qt::Key_Shift);
    QTest::keyPress(m_page.get(), Qt::Key_A);
    QCOMPARE(m_page->fromList()->dragDropMode(), QAbstractItemView::DragDrop);
    QVERIFY(m_page->toList()->isEnabled());
}

void tst_widget_filter_select_devices::applyNeedsAChosenDevice()
{
    QSignalSpy closed(m_page.get(), &widget_filter_select_devices::CloseWindow);
    GUITEST_CHILD(QPushButton, apply, m_page.get(), "pushButton");
    // To is empty. Apply stays clickable on this page, and each click brings the message again in
    // place of CloseWindow.
    GuiTest::click(apply);
    GuiTest::click(apply);
    QCOMPARE(closed.count(), 0);
    QCOMPARE(m_prompts->texts(),
             (QStringList{"The filter that you've insert isn't correct, please check it\n",
                          "The filter that you've insert isn't correct, please check it\n"}));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Lumaq Revura"));
    // Forgets the two refusals, so that the last check sees only prompts raised after a device was
    // chosen.
    m_prompts->clear();
    m_page->FillDeviceLists();
    move(m_page->fromList(), {rowOf(m_page->fromList(), "  12 - Flat 1")}, m_page->toList());
    GuiTest::click(apply);
    QCOMPARE(closed.count(), 1);
    QVERIFY(m_prompts->shown().isEmpty());
}

void tst_widget_filter_select_devices::chosenIdsAndRepeatedRows()
{
    const quint8 to = widget_filter_select_devices::ToList;
    m_page->AddGroupHeaderItem(DoorPanel, to);
    m_page->AddDeviceItem(record(Site.at(1)), to); // 7
    m_page->AddGroupHeaderItem(Indoor, to);
    m_page->AddGroupHeaderItem(Io, to);
    m_page->AddDeviceItem(record(Site.at(2)), to); // 12
    QList<quint16> ids{99};
    // The IDs are appended to what the list already holds, so 99 stays in front. They follow the
    // row order, and the headings between them add nothing.
    m_page->GetSelectedDeviceIds(ids);
    QCOMPARE(ids, (QList<quint16>{99, 7, 12}));

    // Rows A, B, A, B: the later two stay; nothing is listed again.
    m_page->toList()->clear();
    for (int i : {0, 2, 0, 2})
        m_page->AddDeviceItem(record(Site.at(i)), to);
    // QListWidget::clear() resets its model, so a removal that emptied and refilled the list would
    // be counted here. The spy is made after the clear() above for the same reason.
    QSignalSpy reset(m_page->toList()->model(), &QAbstractItemModel::modelReset);
    m_page->RemoveDuplicatesInToList();
    QCOMPARE(rows(m_page->toList()), (QStringList{"  30 - Gate", "  12 - Flat 1"}));
    QCOMPARE(reset.count(), 0);
    m_page->AddDeviceItem(record(Site.at(0)), to);
    m_page->AddDeviceItem(record(Site.at(0)), to);
    // The rows are Gate, Flat 1, Gate, Gate now. The last copy of a device is the one that stays,
    // so Gate ends up below Flat 1.
    m_page->RemoveDuplicatesInToList();
    QCOMPARE(rows(m_page->toList()), (QStringList{"  12 - Flat 1", "  30 - Gate"}));
}

void tst_widget_filter_select_devices::resetEmptiesBothLists()
{
    m_page->FillDeviceLists();
    move(m_page->fromList(), {rowOf(m_page->fromList(), "  12 - Flat 1")}, m_page->toList());
    QSignalSpy removed(m_page->toList()->model(), &QAbstractItemModel::rowsRemoved);
    m_page->ResetFilter();
    QCOMPARE(m_page->fromList()->count(), 0);
    QCOMPARE(m_page->toList()->count(), 0);
    // A model reset sends no rowsRemoved, so zero means that To was emptied as a whole and not row
    // by row.
    QCOMPARE(removed.count(), 0);
}

// The moc output is included here because the test class with its Q_OBJECT macro exists in this
// .cpp alone.
QTEST_MAIN(tst_widget_filter_select_devices)
#include "tst_widget_filter_select_devices.moc"
