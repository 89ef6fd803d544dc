#include "textfit.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace TextFit {

namespace {

const QChar Ellipsis(0x2026);
// A line box taller than its room by this much (half at each edge) loses at most the tip of an
// accent or a descender: not counted.
constexpr int LineSlack = 2;

QString pathOf(const QWidget* widget)
{
    QStringList names;
    const QWidget* window = widget->window();
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            names.prepend(name);
    }
    while (names.size() > 4)
        names.removeFirst();
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
           (names.isEmpty() ? QStringLiteral("(unnamed)") : names.join(QLatin1Char('/')));
}

QString sizeText(const QSize& need, const QSize& room)
{
    return QStringLiteral("needs %1 x %2 px, has %3 x %4")
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

// The ancestor (up to the window) that hides part of `rect` (in `widget`'s coordinates); none when
// the rect shows whole or sits in a scrolling viewport. A widget wholly outside its own parent is
// hidden on purpose (a group folded to a smaller height): `*hidden` is set.
QWidget* cutBy(const QWidget* widget, QRect rect, bool* hidden)
{
    const QWidget* window = widget->window();
    *hidden = false;
    for (const QWidget* w = widget; w != window; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        rect.translate(w->pos());
        auto* area = qobject_cast<QAbstractScrollArea*>(parent->parentWidget());
        if (area && area->viewport() == parent)
            return nullptr;
        if (w == widget && !parent->rect().intersects(rect)) {
            *hidden = true;
            return nullptr;
        }
        if (!parent->rect().contains(rect))
            return parent;
    }
    return nullptr;
}

struct Checker
{
    QList<Clip> clips;

    void add(const QWidget* widget, const QString& text, const QString& why)
    {
        clips.append({pathOf(widget), text, why});
    }

    // The text needs `need` and gets `room`; `shown` is where it shows in the widget.
    void check(const QWidget* widget, const QString& text, const QSize& need, const QSize& room,
               const QRect& shown)
    {
        bool hidden = false;
        const QWidget* cutter = cutBy(widget, shown, &hidden);
        if (hidden)
            return;
        if (text.contains(Ellipsis))
            add(widget, text, QStringLiteral("elided"));
        if (need.width() > room.width() || need.height() > room.height() + LineSlack)
            add(widget, text, sizeText(need, room));
        else if (cutter)
            add(widget, text, QStringLiteral("cut by ") + pathOf(cutter));
    }

    static QString plainText(const QLabel* l)
    {
        const QString text = l->text();
        return Qt::mightBeRichText(text) && l->textFormat() != Qt::PlainText
                   ? QTextDocumentFragment::fromHtml(text).toPlainText()
                   : text;
    }

    // The room a label's text needs (margins, indent and style-sheet padding included) and where
    // it shows in the label.
    static QRect labelText(const QLabel* l, QSize* need = nullptr)
    {
        const QSize hint = l->minimumSizeHint();
        const QSize needed(hint.width(), l->wordWrap() ? l->heightForWidth(l->width()) : hint.height());
        if (need)
            *need = needed;
        const QRect area = l->contentsRect();
        const QSize extra = l->size() - area.size();
        const QSize textSize(qMin(needed.width() - extra.width(), area.width()),
                             qMin(needed.height() - extra.height(), area.height()));
        return QStyle::alignedRect(l->layoutDirection(), shownAlignment(l), textSize, area);
    }

    // A rich text sets its own paragraphs' alignment ("<p align="center">"), over the label's.
    static Qt::Alignment shownAlignment(const QLabel* l)
    {
        const Qt::Alignment own = l->alignment();
        if (!(Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText))
            return own;
        QTextDocument document;
        document.setHtml(l->text());
        const Qt::Alignment paragraph = document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
            if ((b.blockFormat().alignment() & Qt::AlignHorizontal_Mask) != paragraph)
                return own;
        }
        return paragraph == Qt::AlignLeft || paragraph == 0 ? own
                                                            : (own & Qt::AlignVertical_Mask) | paragraph;
    }

    // A text needs a few pixels of its window's own on either side: one that runs to the window's
    // edge reads as cut even where it is whole.
    static constexpr int WindowMargin = 4;

    void label(const QLabel* l)
    {
        const QString plain = plainText(l);
        if (plain.trimmed().isEmpty())
            return;
        QSize need;
        const QRect shown = labelText(l, &need);
        check(l, plain, need, l->size(), shown);
        const QWidget* window = l->window();
        const QRect inWindow(l->mapTo(window, shown.topLeft()), shown.size());
        if (need.width() <= l->width() && window->rect().contains(inWindow) &&
            (inWindow.left() < WindowMargin || inWindow.right() >= window->width() - WindowMargin))
            add(l, plain,
                QStringLiteral("runs from x %1 to %2 in a window %3 px wide")
                    .arg(inWindow.left())
                    .arg(inWindow.right())
                    .arg(window->width()));
    }

    static QString withoutMnemonics(QString text)
    {
        text.replace(QLatin1String("&&"), QString(QChar(0xE000)));
        text.remove(QLatin1Char('&'));
        return text.replace(QChar(0xE000), QLatin1Char('&'));
    }

    static QSize textSize(const QAbstractButton* b)
    {
        QSize size = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        if (!b->icon().isNull())
            size.rwidth() += b->iconSize().width() + 4;
        return size;
    }

    void pushButton(const QPushButton* b)
    {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        option.icon = b->icon();
        option.iconSize = b->iconSize();
        if (b->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (b->autoDefault() || b->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (b->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        check(b, withoutMnemonics(b->text()), textSize(b), contents.size(), b->rect());
    }

    // Check boxes and radio buttons: the text starts after the indicator and runs to the edge.
    static QSize indicatorButtonNeed(const QAbstractButton* b)
    {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        option.icon = b->icon();
        option.iconSize = b->iconSize();
        const bool check = qobject_cast<const QCheckBox*>(b);
        const QRect contents = b->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, b);
        const QRect indicator = b->style()->subElementRect(
            check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, b);
        const QSize text = textSize(b);
        return {contents.left() + text.width(), qMax(text.height(), indicator.height())};
    }

    void indicatorButton(const QAbstractButton* b)
    {
        const QSize need = indicatorButtonNeed(b);
        check(b, withoutMnemonics(b->text()), need, b->size(),
              QRect(0, 0, qMin(need.width(), b->width()), b->height()));
    }

    void toolButton(const QToolButton* b)
    {
        if (b->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        check(b, withoutMnemonics(b->text()), b->sizeHint(), b->size(), b->rect());
    }

    void groupBox(const QGroupBox* g)
    {
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = g->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat())
            option.features |= QStyleOptionFrame::Flat;
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        const int width =
            qMax(label.width(), g->fontMetrics().size(Qt::TextShowMnemonic, g->title()).width());
        const QRect shown(label.left(), label.top(), width, label.height());
        const QSize need(qMax(0, label.left()) + width, label.height());
        if (label.left() < 0)
            add(g, withoutMnemonics(g->title()), QStringLiteral("title starts left of the box"));
        else
            check(g, withoutMnemonics(g->title()), need,
                  QSize(g->width(), qMax(g->height(), label.bottom() + 1)), shown);
    }

    // The font of a tab's text: the bar's, unless a style sheet gives the tabs their own.
    static QFont tabFont(const QTabBar* bar)
    {
        QFont font = bar->font();
        static const QRegularExpression rule(QStringLiteral("QTabBar::tab\\s*\\{([^}]*)\\}"));
        static const QRegularExpression size(QStringLiteral("(\\d+)(px|pt)"));
        static const QRegularExpression family(QStringLiteral("\"([^\"]+)\""));
        for (const QWidget* w = bar; w; w = w->parentWidget()) {
            bool found = false;
            auto it = rule.globalMatch(w->styleSheet());
            while (it.hasNext()) {
                const QString body = it.next().captured(1);
                for (const QString& declaration : body.split(QLatin1Char(';'))) {
                    const QString name = declaration.section(QLatin1Char(':'), 0, 0).trimmed();
                    const QString value = declaration.section(QLatin1Char(':'), 1).trimmed();
                    if (!name.startsWith(QLatin1String("font")))
                        continue;
                    found = true;
                    if (value.contains(QLatin1String("bold")))
                        font.setBold(true);
                    const QRegularExpressionMatch s = size.match(value);
                    if (s.hasMatch())
                        s.captured(2) == QLatin1String("px") ? font.setPixelSize(s.captured(1).toInt())
                                                             : font.setPointSize(s.captured(1).toInt());
                    const QRegularExpressionMatch f = family.match(value);
                    if (name == QLatin1String("font") && f.hasMatch())
                        font.setFamily(f.captured(1));
                }
            }
            if (found)
                return font;
        }
        return font;
    }

    // A tab's text is centred on the style's text area; it may spill into the tab's padding but
    // not onto its icon nor past the tab's frame.
    void tabBar(const QTabBar* bar)
    {
        constexpr int Frame = 4;
        const QFontMetrics metrics(tabFont(bar));
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            QStyleOptionTab option;
            option.initFrom(bar);
            option.rect = bar->tabRect(i);
            option.text = bar->tabText(i);
            option.icon = bar->tabIcon(i);
            option.iconSize = bar->iconSize();
            option.shape = bar->shape();
            option.documentMode = bar->documentMode();
            if (i == bar->currentIndex())
                option.state |= QStyle::State_Selected;
            const QRect area = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
            const QSize text = metrics.size(Qt::TextShowMnemonic, bar->tabText(i));
            const int left = option.icon.isNull() ? option.rect.left() + Frame : area.left();
            const int right = option.rect.right() - Frame;
            const QSize room(2 * qMin(area.center().x() - left, right - area.center().x()) + 1,
                             option.rect.height() - 2 * Frame);
            if (!bar->rect().contains(option.rect))
                add(bar, withoutMnemonics(bar->tabText(i)), QStringLiteral("tab partly outside its bar"));
            else
                check(bar, withoutMnemonics(bar->tabText(i)), text, room, option.rect);
        }
    }

    void header(const QHeaderView* h)
    {
        const QAbstractItemModel* model = h->model();
        if (!model)
            return;
        for (int section = 0; section < h->count(); ++section) {
            const int size = h->sectionSize(section);
            if (h->isSectionHidden(section) || size <= 0)
                continue;
            const QString text = model->headerData(section, h->orientation(), Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            const QVariant fontData = model->headerData(section, h->orientation(), Qt::FontRole);
            const QFont font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : h->font();
            QStyleOptionHeader option;
            option.initFrom(h);
            option.orientation = h->orientation();
            option.section = section;
            option.text = text;
            option.rect = h->orientation() == Qt::Horizontal ? QRect(0, 0, size, h->height())
                                                             : QRect(0, 0, h->width(), size);
            const QRect label = h->style()->subElementRect(QStyle::SE_HeaderLabel, &option, h);
            // Sections scroll with their view: only the room of the section counts.
            const QSize need = QFontMetrics(font).size(0, text);
            if (text.contains(Ellipsis))
                add(h, text, QStringLiteral("elided"));
            if (need.width() > label.width() || need.height() > label.height() + LineSlack)
                add(h, text, sizeText(need, label.size()));
        }
    }

    // The cells of a list or table: the delegates' text area is the cell less a margin at each side,
    // the check indicator and the icon; a longer text is elided.
    void itemView(const QAbstractItemView* view)
    {
        const QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const QStyle* style = view->style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) + 2 * margin;
        const QModelIndex root = view->rootIndex();
        // One cell per column is enough to show that the column is too narrow.
        for (int column = 0; column < model->columnCount(root); ++column) {
            for (int row = 0; row < model->rowCount(root); ++row) {
                const QModelIndex index = model->index(row, column, root);
                const QString text = index.data(Qt::DisplayRole).toString();
                const QRect cell = view->visualRect(index);
                if (text.trimmed().isEmpty() || cell.isEmpty())
                    continue;
                const QVariant fontData = index.data(Qt::FontRole);
                const QFont font = fontData.canConvert<QFont>() ? fontData.value<QFont>() : view->font();
                int room = cell.width() - 2 * margin;
                if (index.data(Qt::CheckStateRole).isValid())
                    room -= indicator;
                if (index.data(Qt::DecorationRole).isValid())
                    room -= (view->iconSize().isValid() ? view->iconSize().width()
                                                        : style->pixelMetric(QStyle::PM_SmallIconSize)) +
                            margin;
                const QSize need = QFontMetrics(font).size(0, text);
                const QString where = QStringLiteral(" (row %1, column %2)").arg(row).arg(column);
                const bool elided = text.contains(Ellipsis);
                const bool tooLarge = need.width() > room || need.height() > cell.height() + LineSlack;
                if (elided)
                    add(view, text, QStringLiteral("elided") + where);
                if (tooLarge)
                    add(view, text, sizeText(need, QSize(room, cell.height())) + where);
                if (elided || tooLarge)
                    break;
            }
        }
    }

    // The value a spin box or date/time box shows: its editor keeps 2 px at each side. The
    // editor centres one line on its height; only the width can cut a value.
    void spinBox(const QAbstractSpinBox* box)
    {
        const QLineEdit* editor = box->findChild<QLineEdit*>();
        if (!editor || box->text().isEmpty())
            return;
        constexpr int EditorMargin = 2;
        const QRect room = editor->contentsRect().adjusted(EditorMargin, 0, -EditorMargin, 0);
        const QSize need = editor->fontMetrics().size(Qt::TextSingleLine, box->text());
        if (need.width() > room.width())
            add(box, box->text(), sizeText(need, room.size()));
    }

    // A combo box draws its current item in its edit field, less a pixel at each side, clipped
    // there: each item is checked, as each may be chosen.
    void comboBox(const QComboBox* box)
    {
        if (box->isEditable() || box->count() == 0)
            return;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = box->hasFrame();
        option.iconSize = box->iconSize();
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const QSize room(field.width() - 2, field.height());
        for (int i = 0; i < box->count(); ++i) {
            const QString text = box->itemText(i);
            if (text.trimmed().isEmpty())
                continue;
            QSize need = box->fontMetrics().size(Qt::TextSingleLine, text);
            if (!box->itemIcon(i).isNull())
                need.rwidth() += box->iconSize().width() + 4;
            if (need.width() > room.width()) {
                add(box, text, sizeText(need, room));
                break;
            }
        }
    }

    void widget(const QWidget* w)
    {
        if (auto* l = qobject_cast<const QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<const QPushButton*>(w))
            pushButton(b);
        else if (auto* c = qobject_cast<const QCheckBox*>(w))
            indicatorButton(c);
        else if (auto* r = qobject_cast<const QRadioButton*>(w))
            indicatorButton(r);
        else if (auto* t = qobject_cast<const QToolButton*>(w))
            toolButton(t);
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            groupBox(g);
        else if (auto* bar = qobject_cast<const QTabBar*>(w))
            tabBar(bar);
        else if (auto* h = qobject_cast<const QHeaderView*>(w))
            header(h);
        else if (auto* v = qobject_cast<const QAbstractItemView*>(w))
            itemView(v);
        else if (auto* sb = qobject_cast<const QAbstractSpinBox*>(w))
            spinBox(sb);
        else if (auto* cb = qobject_cast<const QComboBox*>(w))
            comboBox(cb);
    }
};

bool hasText(const QWidget* w)
{
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->count() > 0;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().isEmpty();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return !g->title().isEmpty();
    return true;
}

// Widgets that others are laid on: a bare QWidget or QFrame (a place holder, a background, a
// line), a group box, a page stack, a picture. What lies over them is meant to.
bool isBackdrop(const QWidget* w)
{
    const QByteArray name = w->metaObject()->className();
    if (name == "QWidget" || name == "QFrame" || qobject_cast<const QGroupBox*>(w) ||
        qobject_cast<const QStackedWidget*>(w))
        return true;
    auto* l = qobject_cast<const QLabel*>(w);
    return l && l->text().isEmpty();
}

// Where edges or the line boxes of two texts meet, a few pixels hide nothing.
constexpr int OverlapSlack = 4;

// The part of `w` that shows something, in its parent's coordinates: a label's text, a check
// box's or radio button's indicator and text (vertically centred), any other widget whole.
QRect drawnPart(const QWidget* w)
{
    QRect part = w->rect();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        part = Checker::labelText(l);
    } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const QSize need = Checker::indicatorButtonNeed(static_cast<const QAbstractButton*>(w));
        part = QRect(0, (w->height() - need.height()) / 2, qMin(need.width(), w->width()),
                     qMin(need.height(), w->height()));
    }
    return part.translated(w->pos());
}

// Two visible siblings that share some of their area, where neither is a backdrop: one covers
// the other. A caption laid over a progress bar is the bar's text, not a cover.
void addOverlaps(Checker& checker, QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && w->isVisible() && !w->objectName().startsWith(QLatin1String("qt_")) &&
            !isBackdrop(w))
            children << w;
    }
    for (int i = 0; i < children.size(); ++i) {
        for (int j = i + 1; j < children.size(); ++j) {
            QWidget* a = children.at(i);
            QWidget* b = children.at(j);
            const QRect shared = drawnPart(a).intersected(drawnPart(b));
            if (shared.width() <= OverlapSlack || shared.height() <= OverlapSlack)
                continue;
            auto onBar = [](const QWidget* label, const QWidget* bar) {
                return qobject_cast<const QLabel*>(label) && qobject_cast<const QProgressBar*>(bar) &&
                       bar->geometry().contains(label->geometry());
            };
            if (onBar(a, b) || onBar(b, a))
                continue;
            // The one made later is drawn on top.
            auto rect = [](const QRect& r) {
                return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            };
            QString text;
            if (auto* button = qobject_cast<const QAbstractButton*>(a))
                text = Checker::withoutMnemonics(button->text());
            else if (auto* l = qobject_cast<const QLabel*>(a))
                text = Checker::plainText(l);
            checker.add(a, text,
                        QStringLiteral("at %1 covered by %2 at %3 (%4 shared)")
                            .arg(rect(a->geometry()), pathOf(b), rect(b->geometry()), rect(shared)));
        }
    }
}

// A widget of ours that shows no widget and paints no background of its own (an action editor
// with nothing to edit) shows nothing: a style sheet paints a plain widget's background only with
// Qt::WA_StyledBackground.
bool showsNothing(const QWidget* w)
{
    return !QByteArray(w->metaObject()->className()).startsWith('Q') && !w->autoFillBackground() &&
           !w->testAttribute(Qt::WA_StyledBackground);
}

bool holdsWidgets(const QWidget* w)
{
    for (const QObject* o : w->children()) {
        auto* child = qobject_cast<const QWidget*>(o);
        if (child && !child->isWindow() && child->isVisible())
            return true;
    }
    return false;
}

// The title line of a group box: no widget inside the box may lie on it. Placeholders and
// other backdrops are looked through to what they hold.
void addCoveredTitle(Checker& checker, const QGroupBox* group)
{
    if (group->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label =
        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const QRect title(
        label.left(), label.top(),
        qMax(label.width(), group->fontMetrics().size(Qt::TextShowMnemonic, group->title()).width()),
        qMin(label.height(), group->fontMetrics().height()));
    for (const QWidget* w : group->findChildren<QWidget*>()) {
        // Only what draws counts: a panel or placeholder is looked through to the widgets it holds.
        if (!w->isVisible() || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")) ||
            isBackdrop(w) || holdsWidgets(w) || showsNothing(w))
            continue;
        const QWidget* parent = w->parentWidget();
        const QRect drawn(parent->mapTo(group, drawnPart(w).topLeft()), drawnPart(w).size());
        const QRect shared = drawn.intersected(title);
        // A line of a pixel is the edge of a frame; more lies on the text.
        if (shared.width() > OverlapSlack && shared.height() > 1) {
            checker.add(group, Checker::withoutMnemonics(group->title()),
                        QStringLiteral("title covered by %1 (%2 px of its height)")
                            .arg(pathOf(w))
                            .arg(shared.height()));
            return;
        }
    }
}

} // namespace

QList<Clip> clippedTexts(QWidget* window)
{
    Checker checker;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isVisible() && w->window() == window && hasText(w))
            checker.widget(w);
    }
    QList<QWidget*> parents{window};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isVisible() && w->window() == window)
            parents << w;
    }
    for (QWidget* parent : parents) {
        addOverlaps(checker, parent);
        if (auto* group = qobject_cast<const QGroupBox*>(parent))
            addCoveredTitle(checker, group);
    }
    return checker.clips;
}

QList<Clip> foreignCalendars(QWidget* window, const QLocale& locale)
{
    QList<Clip> out;
    for (const QCalendarWidget* c : window->findChildren<QCalendarWidget*>()) {
        if (c->isVisible() && c->locale().language() != locale.language())
            out.append({pathOf(c), c->locale().monthName(1),
                        QStringLiteral("in %1, not in %2")
                            .arg(QLocale::languageToString(c->locale().language()),
                                 QLocale::languageToString(locale.language()))});
    }
    return out;
}

} // namespace TextFit
