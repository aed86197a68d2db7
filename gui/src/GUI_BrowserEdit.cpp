// GUI_BrowserEdit: loading of local pages, the view's reports and its back and forward states.
#include "GUI_BrowserEdit.h"

#include "GUI_BrowserMenu.h"
#include "GUI_ParentPanel.h"
#include "GUI_ParentWindow.h"
#include "GUI_RootLayout.h"
#include "GUI_RootPanel.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QStringList>
#include <QUrl>

GUI_BrowserEdit::GUI_BrowserEdit(GUI_ParentPanel& parent, const unsigned char& flag)
    : QTextBrowser(parent.getWidget()), GUI_ActionComponent(flag) {
    initComponents();
}

GUI_BrowserEdit::~GUI_BrowserEdit() {
    detachCountedChildren(*this);
}

void GUI_BrowserEdit::initComponents() {
    setType("GUI_BrowserEdit");
    applyFont(*this);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setPath(".");
    // Links are followed inside the view only; nothing is handed to the desktop.
    setOpenExternalLinks(false);
    setOpenLinks(true);
    connect(this, &QTextEdit::textChanged, this, &GUI_BrowserEdit::textChangedReport);
    connect(this, &QTextBrowser::backwardAvailable, this, &GUI_BrowserEdit::setBackwardAvailable);
    connect(this, &QTextBrowser::forwardAvailable, this, &GUI_BrowserEdit::setForwardAvailable);
}

void GUI_BrowserEdit::setEnabled(bool enabled) {
    QTextBrowser::setEnabled(enabled);
}

void GUI_BrowserEdit::setPath(const std::string& path) {
    setSearchPaths(QStringList{toQFileName(path)});
}

void GUI_BrowserEdit::setFileName(const std::string& filename) {
    if (!filename.empty())
        setFile(filename);
}

void GUI_BrowserEdit::setValue(const std::string& value) {
    // A text of its own stands for no page.
    mContext.clear();
    // Not wrapped in changePage, so the textChanged it sets off is reported at once, with mContext
    // already empty.
    setText(toQString(value));
}

void GUI_BrowserEdit::setFile(const std::string& fileName) {
    // QTextBrowser passes this on to the virtual doSetSource, where the scheme is checked.
    setSource(toSource(fileName));
}

std::string GUI_BrowserEdit::getValue() const {
    return toTString(toHtml());
}

template <class Change> void GUI_BrowserEdit::changePage(Change change) {
    if (mChangingPage) { // a change inside a change: the outer one reports
        change();
        return;
    }
    mChangingPage = true;
    mTextChanged = false;
    change();
    mChangingPage = false;
    const QUrl shown = source();
    // No page gives an empty context, a file URL its local path, any other its decoded path:
    // a%20b.html becomes "a b.html".
    mContext = shown.isEmpty()       ? std::string()
               : shown.isLocalFile() ? toTFileName(shown.toLocalFile())
                                     : toTFileName(shown.path(QUrl::FullyDecoded));
    if (mTextChanged)
        toDo();
}

void GUI_BrowserEdit::textChangedReport() {
    if (mChangingPage)
        mTextChanged = true;
    else
        toDo();
}

void GUI_BrowserEdit::backward() {
    changePage([this] { QTextBrowser::backward(); });
}

void GUI_BrowserEdit::forward() {
    changePage([this] { QTextBrowser::forward(); });
}

void GUI_BrowserEdit::home() {
    changePage([this] { QTextBrowser::home(); });
}

void GUI_BrowserEdit::reload() {
    changePage([this] { QTextBrowser::reload(); });
}

bool GUI_BrowserEdit::isLocalSource(const QUrl& url) {
    const QString scheme = url.scheme();
    // A relative link has no scheme and counts as local; an http link does not.
    return scheme.isEmpty() || scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

QUrl GUI_BrowserEdit::toSource(const std::string& path) {
    const QString text = toQFileName(path);
    // Two letters or more are asked for below, so the drive in "C:/doc/a.html" is not taken for a
    // scheme.
    const QUrl url(text);
    // A name that starts with a scheme is a URL; anything else is a path, taken literally
    // ('?' and '%' are parts of the file name) but for an anchor after '#'.
    if (url.scheme().size() >= 2)
        return url;
    // The first '#' splits the name: in "a?b.html#top" it is at 8, which gives the file "a?b.html"
    // and the anchor "top".
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    const QString file = hash < 0 ? text : text.left(hash);
    QUrl local;
    // Only an absolute path gets the file scheme; a relative one stays without, so the browser can
    // resolve it against the current page or the search path.
    if (file.startsWith(QLatin1Char('/')))
        local = QUrl::fromLocalFile(file);
    else
        local.setPath(file, QUrl::DecodedMode);
    if (hash >= 0)
        local.setFragment(text.mid(hash + 1), QUrl::DecodedMode);
    return local;
}

void GUI_BrowserEdit::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    if (!isLocalSource(name))
        return;
    changePage([this, &name, type] { QTextBrowser::doSetSource(name, type); });
}

QVariant GUI_BrowserEdit::loadResource(int type, const QUrl& name) {
    // An image or style sheet with another scheme comes back as an invalid QVariant, so nothing is
    // fetched for it.
    if (!isLocalSource(name))
        return {};
    return QTextBrowser::loadResource(type, name);
}

void GUI_BrowserEdit::keyPressEvent(QKeyEvent* event) {
    QTextBrowser::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        toDo();
}

void GUI_BrowserEdit::toDo() {
    GUI_ActionComponent::toDo();
}

GUI_BrowserMenu* GUI_BrowserEdit::getBrowserMenu() const {
    // The menu is reached through layout, panel and window; a gap anywhere in that chain, or a
    // menu of another class, gives null, and the two setters below then do nothing.
    if (mLayout == nullptr)
        return nullptr;
    GUI_RootLayout* root = mLayout->getRoot();
    GUI_ParentPanel* panel = root != nullptr ? root->getPanel() : nullptr;
    GUI_RootPanel* rootPanel = panel != nullptr ? panel->getRoot() : nullptr;
    GUI_ParentWindow* window = rootPanel != nullptr ? rootPanel->getWindow() : nullptr;
    return window != nullptr ? dynamic_cast<GUI_BrowserMenu*>(window->getMenu()) : nullptr;
}

void GUI_BrowserEdit::setBackwardAvailable(bool value) {
    if (GUI_BrowserMenu* menu = getBrowserMenu())
        menu->setBackwardAvailable(value);
}

void GUI_BrowserEdit::setForwardAvailable(bool value) {
    if (GUI_BrowserMenu* menu = getBrowserMenu())
        menu->setForwardAvailable(value);
}
