#include "startupprobe.h"

#include "app/canvas.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/windowlayout.h"
#include "turbojpegpeer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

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

// What a plain viewer does to show a photo in the canvas's space, the way
// the program does it: the full decode starts on a thread of its own at
// once, while this thread decodes the photo reduced by the largest of 8, 4
// or 2 that still covers it fitted, and paints that; the full picture is
// scaled to fit on that thread and painted when its decode lands.
class BarePhotoView : public QWidget
{
public:
    BarePhotoView(QWidget *parent, const QRect &space, const QString &path) : QWidget(parent)
    {
        setGeometry(space);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_jpeg = file.readAll();
        const QSize spaceSize = space.size();
        m_fullDecode = std::thread([this, spaceSize] {
            // Scaled once to the space, on this thread, so a paint only copies it.
            const QImage decoded = turboJpegDecode(m_jpeg);
            const QImage full = decoded.isNull() ? decoded
                                                 : decoded.scaled(spaceSize, Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation);
            QMetaObject::invokeMethod(
                this,
                [this, full] {
                    m_full = full;
                    update();
                },
                Qt::QueuedConnection);
        });
        m_reduced = turboJpegDecode(m_jpeg, reductionFor(turboJpegSize(m_jpeg)));
    }
    ~BarePhotoView() override { m_fullDecode.join(); }

    bool showsReduced() const { return !m_reduced.isNull(); }
    bool showsFull() const { return !m_full.isNull(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage &shown = m_full.isNull() ? m_reduced : m_full;
        if (shown.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize fitted = shown.size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(), fitted), shown);
    }

private:
    int reductionFor(const QSize &picture) const
    {
        const QSize fitted = picture.scaled(size(), Qt::KeepAspectRatio).boundedTo(picture);
        for (int divisor : {8, 4, 2})
            if (picture.width() / divisor >= fitted.width() &&
                picture.height() / divisor >= fitted.height())
                return divisor;
        return 1;
    }

    QByteArray m_jpeg;
    QImage m_reduced;
    QImage m_full;
    std::thread m_fullDecode;
};

// Reports once, right after the first paint of the watched widget for which
// `ready` holds.
class PaintReporter : public QObject
{
public:
    PaintReporter(QWidget *widget, const char *word, std::function<bool()> ready, bool endsTheRun)
        : m_word(word), m_ready(std::move(ready)), m_endsTheRun(endsTheRun)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && m_ready()) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report()
    {
        std::printf("%s %ld\n", m_word, peakRssKiB());
        std::fflush(stdout);
        // exit, not quit: quit would ask the window to close, and it asks to save.
        if (m_endsTheRun)
            QCoreApplication::exit(0);
    }

    const char *m_word;
    std::function<bool()> m_ready;
    bool m_endsTheRun;
    bool m_seen = false;
};

} // namespace

int runStartupProbe(int argc, char **argv, const QString &which, const QString &picture)
{
    QApplication app(argc, argv);
    if (which == QLatin1String("bare")) {
        std::unique_ptr<QWidget> window(bareWindow());
        PaintReporter painted(
            window.get(), "painted", [] { return true; }, picture.isEmpty());
        if (picture.isEmpty()) {
            window->show();
            return app.exec();
        }
        auto *view = new BarePhotoView(window.get(),
                                       QRect(QPoint(), WindowLayout::designCanvasSpace()), picture);
        PaintReporter shown(
            view, "shown", [view] { return view->showsReduced(); }, false);
        PaintReporter landed(
            view, "landed", [view] { return view->showsFull(); }, true);
        window->show();
        return app.exec();
    }
    // What main() does for "morvane [FILE]".
    prepareApplication(app);
    MainWindow window;
    const QSize portraitSize = window.canvas()->surface().image().size();
    PaintReporter painted(
        &window, "painted", [] { return true; }, false);
    // A large photo is first painted from its reduced copy ("shown"), then
    // from the full picture once its decode has landed ("landed").
    Canvas *canvas = window.canvas();
    PaintReporter shown(
        canvas->viewport(), "shown",
        [&] { return picture.isEmpty() || canvas->transform().pictureSize() != portraitSize; },
        picture.isEmpty());
    PaintReporter landed(
        canvas->viewport(), "landed",
        [&] {
            return !picture.isEmpty() && canvas->surface().image().size() != portraitSize &&
                   !canvas->showsPreview();
        },
        true);
    window.show();
    openPictureWhenShown(window, picture);
    return app.exec();
}

ProbeStart launchStartupProbe(const QString &which, const QString &picture)
{
    QProcess probe;
    QStringList arguments = {QStringLiteral("--probe"), which};
    if (!picture.isEmpty())
        arguments << picture;
    QElapsedTimer clock;
    clock.start();
    probe.start(QCoreApplication::applicationFilePath(), arguments);
    ProbeStart start;
    while (probe.waitForReadyRead(30000) || probe.canReadLine()) {
        while (probe.canReadLine()) {
            const QList<QByteArray> words = probe.readLine().trimmed().split(' ');
            start.milliseconds[words[0]] = clock.nsecsElapsed() / 1e6;
            start.peakMiB[words[0]] = words.value(1).toDouble() / 1024.0;
        }
    }
    probe.waitForFinished(30000);
    return start;
}
