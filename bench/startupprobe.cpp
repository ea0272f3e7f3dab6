#include "startupprobe.h"

#include "app/canvas.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "caption/caption.h"
#include "caption/captionredraw.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The same kinds and number of widgets as the window, with none of its work.
QWidget *bareWindow()
{
    auto *window = new QWidget;
    window->resize(630, 497);
    auto *panel = new QFrame(window);
    panel->setGeometry(296, 48, 321, 441);
    for (int i = 0; i < 7; ++i)
        new QPushButton(QStringLiteral("按钮"), panel);
    for (int i = 0; i < 3; ++i)
        new QLabel(QStringLiteral("标签"), panel);
    new QLineEdit(QStringLiteral("   Velkin  "), panel);
    new QLineEdit(QStringLiteral("www.example.com"), panel);
    new QScrollBar(Qt::Horizontal, panel);
    new QPlainTextEdit(QStringLiteral("MorvaneV1.0"), window);
    for (int i = 0; i < 6; ++i)
        new QWidget(i == 0 ? window : panel);
    return window;
}

class FirstPaintWatcher : public QObject
{
public:
    explicit FirstPaintWatcher(std::function<void()> done) : m_done(std::move(done)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, m_done);
        }
        return false;
    }

private:
    std::function<void()> m_done;
    bool m_seen = false;
};

void openAndCaption(MainWindow &window, const QString &picture)
{
    const long before = peakRssKiB();
    window.openPicture(picture);
    Caption caption = window.caption();
    caption.text = QStringLiteral("   Velkin  ");
    caption.position = {};
    drawCaption(window.canvas()->surface(), caption);
    window.canvas()->repaint();
    std::printf("opened %ld %ld\n", before, peakRssKiB());
}

} // namespace

int runStartupProbe(int argc, char **argv, const QString &which, const QString &picture)
{
    QApplication app(argc, argv);
    QWidget *window = nullptr;
    if (which == QLatin1String("bare")) {
        window = bareWindow();
    } else {
        prepareApplication(app);
        window = new MainWindow;
    }
    FirstPaintWatcher watcher([&] {
        std::printf("painted %ld\n", peakRssKiB());
        if (!picture.isEmpty())
            openAndCaption(*static_cast<MainWindow *>(window), picture);
        std::fflush(stdout);
        // exit, not quit: quit would ask the window to close, and it asks to save.
        QCoreApplication::exit(0);
    });
    window->installEventFilter(&watcher);
    window->show();
    const int status = app.exec();
    delete window;
    return status;
}
