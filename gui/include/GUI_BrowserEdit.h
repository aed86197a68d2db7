// GUI_BrowserEdit: the help browser's page view, a rich-text browser that is also an input
// component. Every change of its text reports it to the browser panel, and its back and forward
// states go to the browser menu. It shows local pages only: a source or resource of any other
// scheme is not followed and not fetched.
#pragma once

#include "GUI_ActionComponent.h"

#include <QTextBrowser>

#include <string>

class GUI_ParentPanel;
class QKeyEvent;
class QUrl;

class GUI_BrowserEdit : public QTextBrowser, public GUI_ActionComponent {
    Q_OBJECT

public:
    static GUI_BrowserEdit* New(GUI_ParentPanel& parent, const unsigned char& flag) {
        return new GUI_BrowserEdit(parent, flag);
    }

    /// Serves the framework and the toolkit alike.
    void setEnabled(bool enabled) override;
    unsigned long getInverseAgregatedObjectsCount() const override { return 0; }
    void resetInverseAgregatedObjects() override {}

    /// The one folder in which page names are looked up.
    virtual void setPath(const std::string& path);
    /// Loads filename, only when it is not empty.
    virtual void setFileName(const std::string& filename);
    /// Shows value as the document's text, with no source.
    void setValue(const std::string& value) override;
    /// Loads fileName, whatever it is (an empty name or a foreign scheme loads nothing).
    virtual void setFile(const std::string& fileName);
    /// The document as rich text.
    std::string getValue() const override;

    /// The path of the shown page without its anchor; "" when no page is shown, or when a text
    /// was set with setValue.
    std::string getContext() const { return mContext; }
    /// True for what the view may load: a relative name, a local path or a file URL.
    static bool isLocalSource(const QUrl& url);
    /// The source a path names: a local path or relative name as it stands (an anchor after
    /// '#' kept), a name with a scheme as a URL.
    static QUrl toSource(const std::string& path);

    // Page changes: each reports the view once the new page is in place (see doSetSource).
    void backward() override;
    void forward() override;
    void home() override;
    void reload() override;

public slots:
    /// Reports the view to the panel that holds its layout.
    void toDo() override;
    virtual void setBackwardAvailable(bool value);
    virtual void setForwardAvailable(bool value);

protected:
    GUI_BrowserEdit(GUI_ParentPanel& parent, const unsigned char& flag);
    ~GUI_BrowserEdit() override;

    void initComponents();

    /// Sources of a foreign scheme are refused here, before the view's stacks change.
    void doSetSource(const QUrl& name,
                     QTextDocument::ResourceType type = QTextDocument::UnknownResource) override;
    /// Images and style sheets of a foreign scheme are not fetched either.
    QVariant loadResource(int type, const QUrl& name) override;
    /// Return reports the view, as the text edit of the older toolkit signalled it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    class GUI_BrowserMenu* getBrowserMenu() const;
    /// The view's text changed: reported at once, or after the page change under way.
    void textChangedReport();
    /// Runs a page change of the toolkit view. The toolkit signals the new text before it
    /// records the new source, so the report waits until the change is over and the shown
    /// page is known.
    template <class Change> void changePage(Change change);

    std::string mContext;
    bool mChangingPage = false;
    bool mTextChanged = false;
};
