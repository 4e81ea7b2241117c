/*
 * Runs card-file writes either at once or on a single-thread pool, keeping at most one background
 * write pending as a future. Every write first waits for the previous one, so results are reported
 * in order on the calling thread.
 */
#include "cardimagewriter.h"

#include "forms/dialogs.h"

#include <memory>
#include <utility>

namespace {
void finish(const std::optional<CardImageWriter::Failure>& failure, const std::function<void()>& written) {
    if (failure)
        MsgBox(failure->text, vbCritical, failure->title);
    else if (written)
        written();
}
} // namespace

CardImageWriter::CardImageWriter() {
    // One thread means background writes never overlap. An expiry timeout of -1 keeps that thread
    // alive between cards.
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
}

void CardImageWriter::write(Write write, std::function<void()> written) {
    // Draining the pending write first keeps only one future in flight. It also shows that write's
    // failure before this one starts.
    wait();
    if (m_inBackground) {
        auto task = std::make_shared<std::packaged_task<std::optional<Failure>()>>(std::move(write));
        m_pending = task->get_future();
        m_pendingWritten = std::move(written);
        m_worker.start([task] { (*task)(); });
    } else {
        finish(write(), written);
    }
}

void CardImageWriter::wait() {
    if (!m_pending.valid()) return;
    const std::optional<Failure> failure = m_pending.get();
    // The callback is taken out before a possible throw, so a failed write's callback is dropped
    // on either path.
    const std::function<void()> written = std::exchange(m_pendingWritten, {});
    if (m_inBackground && failure && (failure->failsEveryFile || failure->number == VbError::DiskFull))
        throw EarlierWriteFailed(failure->number, failure->description);
    finish(failure, written);
}

CardImageWriter::Background::Background(CardImageWriter& writer) : m_writer(writer) {
    m_writer.wait();
    m_writer.m_inBackground = true;
}

CardImageWriter::Background::~Background() {
    // The flag is cleared before waiting, so a fatal failure is shown rather than thrown out of
    // the destructor.
    m_writer.m_inBackground = false;
    try {
        m_writer.wait();
    } catch (...) {
        // A message box that fails while unwinding has nothing left to tell.
    }
}
