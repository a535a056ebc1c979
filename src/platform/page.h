#pragma once
// A screen. build() lays out its content from the controllers it reads; rebuild() throws the
// content away and builds it again (a change of interface language rebuilds every open screen).

#include <QWidget>

namespace zestiva {

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(QWidget *parent = nullptr);

    // Builds the content the first time; later calls do nothing.
    void ensureBuilt();
    // Drops the content and builds it again.
    void rebuild();
    bool isBuilt() const { return m_built; }

    // Asked before the back action leaves this screen; false refuses it.
    virtual bool canGoBack() { return true; }
    // Whether the user's back keys run this screen's back action when it is a main screen (one
    // that leads with the drawer's menu, not a back arrow). A screen whose back action would end
    // the application says no: a key pressed by mistake never closes the window.
    virtual bool backKeysGoBack() const { return true; }

protected:
    virtual void build() = 0;
    // Deletes every child widget at once. A page that keeps its controllers in members calls
    // this from its destructor: the widgets' actions may hold references to those controllers,
    // and a controller should not die half-way through the widgets' own teardown.
    void destroyContent();
    // Removes every child widget and the layout (used by rebuild()).
    void clearContent();

private:
    bool m_built = false;
};

}  // namespace zestiva
