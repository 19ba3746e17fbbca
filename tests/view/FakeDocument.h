#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QImage>
#include <QRect>

#include "platform/wordprocessor/engine/Engine.h"

namespace viewtest {

// A document in place of the engine's, with the page sizes of
// tests/data/pages5.doc (A4, A4, A3 landscape, A4, A4), which draws a pattern
// of small dark squares for text. Its drawing can be held at a gate, so that
// a test can put a renderer exactly where it wants it: idle, asked to draw,
// or drawing; and it can fail as often as it is told to.
class FakeDocument : public wordprocessor::EngineDocument {
public:
    static constexpr int kA4Width = 11906;
    static constexpr int kA3Width = 23811;
    static constexpr int kHeight = 16838;
    static constexpr int kGapTwips = 500;
    // Each square is kInk twips wide, one per kPitch twips each way.
    static constexpr int kPitch = 240;
    static constexpr int kInk = 60;

    FakeDocument() {
        int top = 0;
        for (int width : {kA4Width, kA4Width, kA3Width, kA4Width, kA4Width}) {
            pages_.emplace_back(0, top, width, kHeight);
            top += kHeight + kGapTwips;
        }
    }

    int pageCount() const override { return static_cast<int>(pages_.size()); }
    QRect pageRect(int index) const override { return pages_.at(static_cast<std::size_t>(index)); }
    QSize documentSize() const override { return {kA3Width, pages_.back().bottom() + 1}; }

    void renderInto(const QRect& twips, QImage& target) override {
        {
            std::unique_lock lock(mutex_);
            ++started_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            if (failuresLeft_ > 0) {
                --failuresLeft_;
                ++finished_;
                changed_.notify_all();
                throw std::runtime_error("engine down");
            }
        }
        drawPattern(twips, target);
        std::lock_guard lock(mutex_);
        ++finished_;
        changed_.notify_all();
    }
    QImage::Format pixelFormat() const override { return QImage::Format_ARGB32_Premultiplied; }

    // Drawing waits at the gate from now on, until open() is called.
    void hold() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // The next `count` drawings fail, as the engine's do when it is gone.
    void failNext(int count) {
        std::lock_guard lock(mutex_);
        failuresLeft_ = count;
    }
    // Until `count` drawings have begun (whether or not held at the gate);
    // false if that does not happen within a generous time.
    bool waitUntilStarted(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return started_ >= count; });
    }
    int started() const {
        std::lock_guard lock(mutex_);
        return started_;
    }
    // Drawings that have returned, in success or failure.
    int finished() const {
        std::lock_guard lock(mutex_);
        return finished_;
    }

    QByteArray exportPdf() override { return {}; }
    QString text() const override { return {}; }
    void setEvents(wordprocessor::DocumentEvents events) override {
        std::lock_guard lock(mutex_);
        events_ = std::move(events);
    }
    // Any text is found three times, a line apart near the top of page 1,
    // and reported as the engine reports a search: from the call.
    void findAll(const QString& text) override {
        wordprocessor::DocumentEvents events;
        {
            std::lock_guard lock(mutex_);
            events = events_;
        }
        if (events.searchFinished)
            events.searchFinished(
                text, {{QRect(1440, 1440, 720, 240)}, {QRect(1440, 1920, 720, 240)}, {QRect(1440, 2400, 720, 240)}});
    }
    void selectFrom(QPoint) override {}
    void selectTo(QPoint) override {}
    void selectUnit(QPoint, TextUnit) override {}
    void selectAll() override {}
    void clearSelection() override {}
    wordprocessor::SelectedText selectedText(bool) override { return {}; }
    std::vector<std::vector<QRect>> wordRectangles() override { return {}; }
    std::vector<wordprocessor::DocumentTable> tables() const override { return {}; }

private:
    // Every pixel from where its centre falls in the document, as the engine
    // does: the same place looks the same whatever area is asked for.
    static void drawPattern(const QRect& twips, QImage& target) {
        const double twipsPerPixelX = double(twips.width()) / target.width();
        const double twipsPerPixelY = double(twips.height()) / target.height();
        const auto inked = [](double at) {
            const int offset = static_cast<int>(at) % kPitch;
            return offset >= 0 && offset < kInk;
        };
        std::vector<bool> inkedColumns(static_cast<std::size_t>(target.width()));
        for (int x = 0; x < target.width(); ++x)
            inkedColumns[static_cast<std::size_t>(x)] = inked(twips.left() + (x + 0.5) * twipsPerPixelX);
        for (int y = 0; y < target.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
            const bool inkedRow = inked(twips.top() + (y + 0.5) * twipsPerPixelY);
            for (int x = 0; x < target.width(); ++x)
                row[x] = inkedRow && inkedColumns[static_cast<std::size_t>(x)] ? qRgb(20, 20, 20) : qRgb(255, 255, 255);
        }
    }

    std::vector<QRect> pages_;
    wordprocessor::DocumentEvents events_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int failuresLeft_ = 0;
    int started_ = 0;
    int finished_ = 0;
};

}  // namespace viewtest
