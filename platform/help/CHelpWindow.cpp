/*
 * Builds the help window: a tab widget with a contents tree and a filterable index list, beside a
 * text browser that shows one topic at a time. Topics are addressed as "help:t<number>" URLs, and
 * the browser's loadResource answers them from the window's own copy of the help file, so its
 * built-in history drives Back and Forward. SetHelp has to come before ShowTopic, ShowContents or
 * ShowIndex, because all of them look topics up in m_file. Contents items, index words and links
 * all end in ShowTopic, and the browser's sourceChanged then updates m_nCurrent and the contents
 * selection.
 */
#include "platform/help/CHelpWindow.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {
// Each contents and index item stores its topic number under this role. In a contents item, 0
// marks a heading with no topic.
constexpr int kTopicRole = Qt::UserRole;
const QString kScheme = QStringLiteral("help");

// For topic 32818 this gives "help:t32818", which TopicOfUrl reads back from the path.
QUrl TopicUrl(quint32 topic)
{
    return QUrl(QStringLiteral("%1:t%2").arg(kScheme).arg(topic));
}

// "#t32818", or "help:t32818" as the view resolves it; 0 for anything else.
quint32 TopicOfUrl(const QUrl& url)
{
    // Ten digits can exceed 32 bits (9999999999 does), so the value is parsed as 64-bit and
    // checked against 0xFFFFFFFF below. Anything larger, or a name without the leading "t", yields
    // 0.
    static const QRegularExpression pattern(QStringLiteral("^t([0-9]{1,10})$"));
    QString name = url.fragment();
    if (name.isEmpty() && url.scheme() == kScheme)
        name = url.path();
    const QRegularExpressionMatch match = pattern.match(name);
    bool ok = false;
    const qulonglong value = match.captured(1).toULongLong(&ok);
    // For every caller, 0 means "no topic", so a link naming topic 0 is treated as no topic.
    return match.hasMatch() && ok && value <= 0xFFFFFFFFull ? quint32(value) : 0;
}

// The topic view reads topics from the help file rather than from disk, so
// its own history gives Back and Forward.
class CTopicBrowser : public QTextBrowser
{
public:
    CTopicBrowser(const CHelpFile& file, QWidget* parent) : QTextBrowser(parent), m_file(file) {}

    // Only HTML requests for "help:" URLs are answered. A help URL whose topic the file lacks gets
    // an empty page, not an error.
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::HtmlResource && name.scheme() == kScheme) {
            if (const CHelpTopic* topic = m_file.Find(TopicOfUrl(name)))
                return CHelpWindow::TopicHtml(*topic, m_file.StyleSheet());
            return QString();
        }
        // Nothing else is loaded: the help stays within its own file.
        return QVariant();
    }

private:
    // This refers to the window's m_file, which SetHelp reassigns in place, so the view reads the
    // new help without being rebuilt.
    const CHelpFile& m_file;
};
} // namespace

// m_file is still empty here, so any topic request made before SetHelp fails.
CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Help"));

    m_contents = new QTreeWidget;
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->setHeaderHidden(true);
    m_contents->setRootIsDecorated(true);
    // Entries are shown whole: a narrow pane scrolls instead of cutting them.
    m_contents->setTextElideMode(Qt::ElideNone);
    m_contents->header()->setStretchLastSection(false);
    m_contents->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_filter = new QLineEdit;
    m_filter->setObjectName(QStringLiteral("indexFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Type the word you are looking for"));
    m_filter->setClearButtonEnabled(true);
    m_index = new QListWidget;
    m_index->setObjectName(QStringLiteral("index"));
    auto* display = new QPushButton(QStringLiteral("&Display"));
    display->setObjectName(QStringLiteral("display"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* prompt = new QLabel(QStringLiteral("&Type a word:"));
    prompt->setBuddy(m_filter);
    indexLayout->addWidget(prompt);
    indexLayout->addWidget(m_filter);
    indexLayout->addWidget(m_index, 1);
    indexLayout->addWidget(display, 0, Qt::AlignRight);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(m_contents, QStringLiteral("&Contents"));
    m_tabs->addTab(indexPage, QStringLiteral("&Index"));

    m_topic = new CTopicBrowser(m_file, this);
    m_topic->setObjectName(QStringLiteral("topic"));
    // Links are not followed by the browser. anchorClicked goes to OnAnchorClicked, which opens
    // only topics the file has.
    m_topic->setOpenLinks(false);
    auto* back =
        new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
    back->setObjectName(QStringLiteral("topicBack"));
    // Both buttons start disabled and follow the browser's backwardAvailable and forwardAvailable
    // signals.
    back->setEnabled(false);
    auto* forward =
        new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"));
    forward->setObjectName(QStringLiteral("topicForward"));
    forward->setEnabled(false);

    auto* topicPane = new QWidget;
    auto* navigation = new QHBoxLayout;
    navigation->addWidget(back);
    navigation->addWidget(forward);
    navigation->addStretch(1);
    auto* topicLayout = new QVBoxLayout(topicPane);
    topicLayout->setContentsMargins(0, 0, 0, 0);
    topicLayout->addLayout(navigation);
    topicLayout->addWidget(m_topic, 1);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->addWidget(m_tabs);
    m_splitter->addWidget(topicPane);
    // When the window is resized, all the extra width goes to the topic pane, and neither pane can
    // be dragged down to nothing.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);

    // Wide enough for the contents' longest titles beside a topic of about
    // seventy characters a line.
    const int em = fontMetrics().averageCharWidth();
    // With an 8-pixel average character, the tabs are at least 192 px wide, the panes start at 368
    // and 608 px, and the window asks for 1008 px by 40 lines.
    m_tabs->setMinimumWidth(24 * em);
    m_splitter->setSizes({46 * em, 76 * em});
    const QSize wanted(126 * em, 40 * fontMetrics().height());
    // screen() can be null before the window is placed on a screen. In that case the wanted size
    // is used without fitting it to a work area.
    if (QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        resize(FitWorkArea(wanted, area.size()));
        // In the middle of the work area: a window manager that puts a new
        // window where the pointer is can push it past the bottom of a small
        // screen.
        move(area.center() - QPoint(width() / 2, height() / 2));
    } else {
        resize(wanted);
    }

    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    connect(m_contents, &QTreeWidget::itemActivated, this, &CHelpWindow::OnContentsActivated);
    // Clicking opens a topic as well; activation alone would need a double click or Enter on some
    // platforms.
    connect(m_contents, &QTreeWidget::itemClicked, this, &CHelpWindow::OnContentsActivated);
    connect(m_filter, &QLineEdit::textChanged, this, &CHelpWindow::FilterIndex);
    // Enter in the filter opens the item FilterIndex made current, so typing a word and pressing
    // Enter shows its topic.
    connect(m_filter, &QLineEdit::returnPressed, this,
            [this] { OnIndexActivated(m_index->currentItem()); });
    connect(m_index, &QListWidget::itemActivated, this, &CHelpWindow::OnIndexActivated);
    connect(m_index, &QListWidget::itemDoubleClicked, this, &CHelpWindow::OnIndexActivated);
    connect(display, &QPushButton::clicked, this,
            [this] { OnIndexActivated(m_index->currentItem()); });
    connect(m_topic, &QTextBrowser::anchorClicked, this, &CHelpWindow::OnAnchorClicked);
    // sourceChanged fires for setSource, backward and forward alike, so m_nCurrent and the
    // contents selection also follow history navigation.
    connect(m_topic, &QTextBrowser::sourceChanged, this, &CHelpWindow::OnSourceChanged);
    connect(m_topic, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_topic, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(back, &QPushButton::clicked, m_topic, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_topic, &QTextBrowser::forward);
}

// Example: wanted 1008×640 in a 1024×600 area gives a bound of 1008×552 and a result of 1008×552.
// An area smaller than the frame is held at 0×0 rather than going negative.
QSize CHelpWindow::FitWorkArea(QSize wanted, QSize area)
{
    // Room for a title bar and the borders, which the window manager adds
    // around the window and which it cannot know before it is shown.
    const QSize frame(16, 48);
    return wanted.boundedTo((area - frame).expandedTo(QSize(0, 0)));
}

// The title is escaped because it is plain text, while the body is inserted as HTML. Each page
// carries the file's style sheet in its head.
QString CHelpWindow::TopicHtml(const CHelpTopic& topic, const QString& styleSheet)
{
    return QStringLiteral("<html><head><style>%1</style></head><body><h2>%2</h2>%3</body></html>")
        .arg(styleSheet, topic.strTitle.toHtmlEscaped(), topic.strBody);
}

// The file is copied, so the caller's object may go away. FillContents marks missing topics by
// looking in m_file, so it must run after the copy.
void CHelpWindow::SetHelp(const CHelpFile& file, const CHelpContents& contents)
{
    m_file = file;
    const QString title = !contents.Title().isEmpty() ? contents.Title() : file.Title();
    if (!title.isEmpty())
        setWindowTitle(title);
    FillContents(contents);
    FillIndex();
    // The contents pane as wide as its widest entry, while the topic keeps at
    // least half the window.
    m_contents->resizeColumnToContents(0);
    // Example: a 300 px column, a 16 px scroll bar, a 1 px frame on each side and four 8 px
    // characters give 300+16+2+32 = 350 px.
    const int needed = m_contents->columnWidth(0) +
                       m_contents->verticalScrollBar()->sizeHint().width() +
                       2 * m_contents->frameWidth() + 4 * fontMetrics().averageCharWidth();
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The pane is only ever widened, and only up to half the total. A total of 0 means the
    // splitter has no sizes yet, and then nothing is changed.
    if (total > 0 && needed > sizes.value(0))
        m_splitter->setSizes({qMin(needed, total / 2), total - qMin(needed, total / 2)});
    // reload asks loadResource again, so the same topic is shown from the new file. A topic the
    // new file lacks is dropped and the view is emptied.
    if (m_nCurrent != 0 && m_file.Find(m_nCurrent))
        m_topic->reload();
    else if (m_nCurrent != 0) {
        m_nCurrent = 0;
        m_topic->clear();
    }
}

// Levels start at 1, and parents holds the latest item at each depth. Example: levels 1 then 3
// give depth 2 with only one known parent, so the level-3 entry goes to the top level.
void CHelpWindow::FillContents(const CHelpContents& contents)
{
    m_contents->clear();
    const QIcon book = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon page = style()->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> parents; // the last item of each level
    for (const CHelpContentsEntry& entry : contents.Entries()) {
        const int depth = entry.nLevel - 1;
        QTreeWidgetItem* item = depth == 0 || parents.size() < depth
                                    ? new QTreeWidgetItem(m_contents)
                                    : new QTreeWidgetItem(parents[depth - 1]);
        item->setText(0, entry.strText);
        item->setToolTip(0, entry.strText);
        item->setData(0, kTopicRole, entry.nTopic);
        // A topic of 0 is a heading: it gets a book icon, and OnContentsActivated ignores it.
        item->setIcon(0, entry.nTopic == 0 ? book : page);
        // An entry whose topic the help lacks is shown but cannot be opened.
        if (entry.nTopic != 0 && !m_file.Find(entry.nTopic))
            item->setDisabled(true);
        // Cutting the list back to this depth forgets deeper branches, so a later entry cannot
        // attach under a branch that has already closed.
        parents.resize(depth);
        parents.append(item);
    }
    m_contents->expandAll();
}

void CHelpWindow::FillIndex()
{
    m_index->clear();
    // The index keeps BuildIndex's order. Reapplying the current filter text keeps a typed word in
    // effect across SetHelp.
    for (const CHelpIndexEntry& entry : m_file.BuildIndex()) {
        auto* item = new QListWidgetItem(entry.strKeyword, m_index);
        item->setToolTip(entry.strKeyword);
        item->setData(kTopicRole, entry.nTopic);
    }
    FilterIndex(m_filter->text());
}

// Example: typing "tab" over "Disabled tabs" and "Tab order" shows both, and "Tab order" becomes
// current because it starts with the word. Empty text shows every word and selects the first. With
// no match, the current item is null, so Enter does nothing.
void CHelpWindow::FilterIndex(const QString& text)
{
    const QString word = text.trimmed();
    QListWidgetItem* first = nullptr;
    QListWidgetItem* starting = nullptr;
    for (int i = 0; i < m_index->count(); ++i) {
        QListWidgetItem* item = m_index->item(i);
        const bool shown = item->text().contains(word, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
        if (shown && !starting && item->text().startsWith(word, Qt::CaseInsensitive))
            starting = item;
    }
    // Typing leads to the first word that begins with what was typed.
    m_index->setCurrentItem(starting ? starting : first);
}

// If this topic is already on view, the function returns early, leaving the view and its history
// untouched.
bool CHelpWindow::ShowTopic(quint32 topic)
{
    if (!m_file.Find(topic))
        return false;
    if (m_nCurrent == topic && m_topic->source() == TopicUrl(topic))
        return true;
    m_topic->setSource(TopicUrl(topic));
    return true;
}

// If no topic is shown yet, the tree is walked in display order. Headings, and entries whose topic
// the file lacks, fail ShowTopic and are passed over.
void CHelpWindow::ShowContents()
{
    m_tabs->setCurrentIndex(0);
    if (m_nCurrent == 0) {
        for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
            const quint32 topic = (*it)->data(0, kTopicRole).toUInt();
            if (topic != 0 && ShowTopic(topic))
                break;
        }
    }
    m_contents->setFocus();
}

void CHelpWindow::ShowIndex()
{
    m_tabs->setCurrentIndex(1);
    m_filter->setFocus();
    m_filter->selectAll();
}

void CHelpWindow::OnContentsActivated(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const quint32 topic = item->data(0, kTopicRole).toUInt();
    if (topic != 0)
        ShowTopic(topic);
}

// Only visible words open a topic, so a word the filter has hidden is not opened even if it is the
// current item.
void CHelpWindow::OnIndexActivated(QListWidgetItem* item)
{
    if (item && !item->isHidden())
        ShowTopic(item->data(kTopicRole).toUInt());
}

// URLs that name no topic, such as web links or other schemes, give 0 and are ignored, so the help
// never leaves its own file.
void CHelpWindow::OnAnchorClicked(const QUrl& url)
{
    const quint32 topic = TopicOfUrl(url);
    if (topic != 0)
        ShowTopic(topic);
}

void CHelpWindow::OnSourceChanged(const QUrl& url)
{
    m_nCurrent = TopicOfUrl(url);
    SelectInContents(m_nCurrent);
}

// When several entries lead to the topic, the first one is selected. When none does, the selection
// is cleared so that no stale entry stays marked.
void CHelpWindow::SelectInContents(quint32 topic)
{
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        if ((*it)->data(0, kTopicRole).toUInt() == topic) {
            m_contents->setCurrentItem(*it);
            m_contents->scrollToItem(*it);
            return;
        }
    }
    m_contents->setCurrentItem(nullptr);
}
