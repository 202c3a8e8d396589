/*
 * Keeps upload records in per-folder lists inside a name-ordered map and sends the first record of
 * all lists one chunk at a time: read the chunk's bytes from the record, then post them with a
 * Content-Range, then go on from the chunk's end. A generation counter, bumped for every chunk and
 * on finish, failure and pause, makes any late callback of a stopped chunk return without effect.
 * Finished records leave the queue; failed and paused ones move to the file manager's per-folder
 * Fail and Stop stores. The delegate hears every change, each chunk's progress and errors.
 */
#include "files/TAVOUploadQueue.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <utility>

#include "files/TAVOFileManager.h"
#include "platform/foundation/FreeMemory.h"
#include "protocol/commands/TAVOCommonService.h"
#include "protocol/commands/TAVOFileCommonUtility.h"
#include "protocol/commands/TAVOUploadFileCommand.h"
#include "protocol/commands/TAVOUploadFileParser.h"

namespace {
// An error whose source code equals this counts as a cancellation: it is neither shown nor stored
// as failed, and the queue just moves on.
constexpr int kCancelledCode = -999;
}

// The end is the offset just past the chunk, not its last byte: start 0, end 1048576, total
// 3000000 gives "bytes 0-1048576/3000000". Three 64-bit numbers of at most 20 characters each fit
// the 96-byte buffer.
std::string TAVOUploadQueue::getUploadRangeFromRange(std::int64_t start, std::int64_t end, std::int64_t total) {
    char text[96];
    std::snprintf(text, sizeof text, "bytes %" PRId64 "-%" PRId64 "/%" PRId64, start, end, total);
    return text;
}

// The map iterates folders in name order, so the front of this list is the first record of the
// alphabetically first folder with work.
std::vector<TAVOFileInfoPtr> TAVOUploadQueue::getAllUploadQueue() const {
    std::vector<TAVOFileInfoPtr> all;
    for (const auto& [path, list] : queues_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::vector<TAVOFileInfoPtr> TAVOUploadQueue::getUploadQueueByPath(const std::string& path) const {
    auto it = queues_.find(path);
    // Returns a copy, so callers can walk it while the queue itself changes.
    return it == queues_.end() ? std::vector<TAVOFileInfoPtr>() : it->second;
}

void TAVOUploadQueue::addUploadFiles(const std::vector<TAVOFileInfoPtr>& records, const std::string& path) {
    // operator[] creates the folder's list on first use; records already queued are not checked
    // for duplicates.
    auto& list = queues_[path];
    list.insert(list.end(), records.begin(), records.end());
}

void TAVOUploadQueue::deleteFile(const TAVOFileInfoPtr& record, const std::string& path) {
    auto it = queues_.find(path);
    if (it == queues_.end()) return;
    it->second.erase(std::remove(it->second.begin(), it->second.end(), record), it->second.end());
    // An emptied folder is erased, so the map holds only folders that still have records.
    if (it->second.empty()) queues_.erase(it);
}

std::vector<TAVOFileInfoPtr> TAVOUploadQueue::getStopUploadQueueByPath(const std::string& path) {
    return TAVOFileManager::sharedInstance()->getFileInfosOfType(TAVOFileManager::Stop, TAVOFileManager::Upload, path);
}

std::vector<TAVOFileInfoPtr> TAVOUploadQueue::getFailedUploadQueue(const std::string& path) {
    return TAVOFileManager::sharedInstance()->getFileInfosOfType(TAVOFileManager::Fail, TAVOFileManager::Upload, path);
}

void TAVOUploadQueue::doAddWaitingItems(const std::vector<TAVOFileInfoPtr>& records, const std::vector<TAVOFileInfoPtr>& shown,
                                        const std::string& folder) {
    std::vector<TAVOFileInfoPtr> accepted;
    for (const auto& r : records) {
        // Null records are skipped; the rest are marked waiting and bound to the folder.
        if (!r) continue;
        r->state = TAVOFileInfo::Waiting;
        r->parentPath = folder;
        accepted.push_back(r);
    }
    // Nothing usable: no renaming, no notification, no start.
    if (accepted.empty()) return;
    // Clashes are checked against both the folder's listing and what is already queued for it, so
    // two waiting uploads do not share a name.
    std::vector<TAVOFileInfoPtr> all(shown.begin(), shown.end());
    auto queued = getUploadQueueByPath(folder);
    all.insert(all.end(), queued.begin(), queued.end());
    TAVOFileCommonUtility::reDefinationNames(accepted, all);
    // The folder is joined straight to the name: "/photos/" and "a.jpg" give "/photos/a.jpg".
    for (const auto& r : accepted) r->filePath = folder + r->fileName;
    addUploadFiles(accepted, folder);
    changed();
    // A running upload reaches these by itself through doUploadQueue, so a second chain is started
    // only when idle.
    if (!inUploading_) doUploadQueue();
}

void TAVOUploadQueue::doUploadQueue() {
    auto all = getAllUploadQueue();
    if (all.empty()) {
        // The batch ended: its pieces' memory need not stay with the process.
        if (inUploading_) ns::giveBackFreeMemory();
        inUploading_ = false;
        running_ = nullptr;
        changed();
        return;
    }
    inUploading_ = true;
    auto record = all.front();
    // The front record starts at the offset held in its sizeLength.
    doUploadFile(record, static_cast<std::int64_t>(record->sizeLength));
}

void TAVOUploadQueue::doUploadFile(const TAVOFileInfoPtr& record, std::int64_t written) {
    // Only a waiting record becomes uploading; sendChunk sends nothing for any other state.
    if (record->state == TAVOFileInfo::Waiting) record->state = TAVOFileInfo::Uploading;
    running_ = record;
    const auto total = static_cast<std::int64_t>(record->totalLength);
    // A resume offset at or past the end has nothing left to send.
    if (written >= total && !(written == 0 && total == 0)) {
        finish(record);
        return;
    }
    if (written < 0) written = 0;
    // For total 2500000 and written 2097152 the chunk is 402848 bytes and ends at 2500000.
    const std::int64_t length = std::min<std::int64_t>(kChunkLength, total - written);
    const std::int64_t end = written + length;
    // From here on, callbacks of any earlier chunk see a different generation and return.
    const std::uint64_t generation = ++generation_;
    // A weak pointer, so a queue that is gone while bytes are read ignores the callback.
    auto weak = std::weak_ptr<TAVOUploadQueue>(std::static_pointer_cast<TAVOUploadQueue>(shared_from_this()));
    record->getRangeData(
        static_cast<std::uint32_t>(written), static_cast<std::uint32_t>(length),
        [weak, record, written, end, length, generation](ns::Data bytes) {
            auto self = weak.lock();
            if (!self || generation != self->generation_) return;
            // A source that has vanished or shrunk gives fewer bytes than asked:
            // those are never sent as if they were the file.
            if (static_cast<std::int64_t>(bytes.length()) != length) {
                if (auto d = self->delegate_.lock())
                    d->uploadQueueShowError(TAVOError::errorWithType(TAVOErrorTypeSystem, -3300, kSourceGoneMessage));
                self->doUploadFail(record);
                self->doUploadQueue();
                return;
            }
            self->sendChunk(record, written, end, std::move(bytes), generation);
        },
        [weak, record, generation] {
            auto self = weak.lock();
            if (!self || generation != self->generation_) return;
            if (auto d = self->delegate_.lock())
                d->uploadQueueShowError(TAVOError::errorWithType(TAVOErrorTypeSystem, -3300, kSourceGoneMessage));
            self->doUploadFail(record);
            self->doUploadQueue();
        });
}

void TAVOUploadQueue::sendChunk(const TAVOFileInfoPtr& record, std::int64_t written, std::int64_t end, ns::Data bytes,
                                std::uint64_t generation) {
    // Paused or deleted while the bytes were read: nothing is sent.
    if (!isQueued(record) || record->state != TAVOFileInfo::Uploading) return;
    auto command = TAVOUploadFileCommand::create();
    command->path = record->parentPath;
    command->fileName = record->fileName;
    const auto total = static_cast<std::int64_t>(record->totalLength);
    command->contentRange = getUploadRangeFromRange(written, end, total);
    auto weak = std::weak_ptr<TAVOUploadQueue>(std::static_pointer_cast<TAVOUploadQueue>(shared_from_this()));
    // Kept so doPauseFile can cancel the chunk in flight.
    operation_ = TAVOCommonService::localService()->resumeUploadFile(
        std::move(bytes), command, 0, TAVOUploadFileParser::create(),
        [weak, record, end, total, generation](const ns::Value&) {
            auto self = weak.lock();
            if (!self || generation != self->generation_) return;
            // The piece's request goes now (the answer being handled holds it
            // until it returns), before the next piece is read: the upload
            // holds one piece at a time, not two.
            self->operation_ = nullptr;
            // For end 1048576 of total 2097152 progress is 0.5; a zero total counts as complete.
            const double progress = total > 0 ? static_cast<double>(end) / static_cast<double>(total) : 1.0;
            if (auto d = self->delegate_.lock()) d->uploadQueueProgress(record, progress);
            if (end >= total || std::isnan(progress)) {
                self->finish(record);
                return;
            }
            // The next chunk starts at this chunk's end.
            self->doUploadFile(record, end);
        },
        [weak, record, generation](const TAVOErrorPtr& error) {
            auto self = weak.lock();
            if (!self || generation != self->generation_) return;
            // A cancelled chunk is not a failed upload; either way the next queued record starts.
            const bool cancelled = error && error->sourceError() && error->sourceError()->code() == kCancelledCode;
            if (!cancelled) {
                if (auto d = self->delegate_.lock()) d->uploadQueueShowError(error);
                self->doUploadFail(record);
            }
            self->doUploadQueue();
        });
}

void TAVOUploadQueue::finish(const TAVOFileInfoPtr& record) {
    // Bumped first, so no callback still pending for this record acts after it is done.
    ++generation_;
    record->state = TAVOFileInfo::Idle;
    deleteFile(record, record->parentPath);
    // A paused record of this file has nothing left to resume.
    TAVOFileManager::sharedInstance()->deleteFileInfo(record, TAVOFileManager::Stop, TAVOFileManager::Upload, record->parentPath);
    running_ = nullptr;
    changed();
    doUploadQueue();
}

void TAVOUploadQueue::doUploadFail(const TAVOFileInfoPtr& record) {
    // Does not start the next upload: both of its callers call doUploadQueue after it.
    ++generation_;
    record->state = TAVOFileInfo::UploadFailed;
    deleteFile(record, record->parentPath);
    TAVOFileManager::sharedInstance()->saveFileInfo(record, TAVOFileManager::Fail, TAVOFileManager::Upload, record->parentPath);
    if (running_ == record) running_ = nullptr;
    changed();
}

void TAVOUploadQueue::doPauseFile(const TAVOFileInfoPtr& record) {
    if (!record || record->state != TAVOFileInfo::Uploading) return;
    // Read before the record leaves the queue: only a running record has a request to cancel and a
    // successor to start.
    const bool wasRunning = running_ == record;
    ++generation_;
    deleteFile(record, record->parentPath);
    // The cancelled request's error callback then sees a newer generation and returns, so the next
    // upload is started here instead.
    if (wasRunning && operation_) operation_->cancel();
    record->state = TAVOFileInfo::Paused;
    TAVOFileManager::sharedInstance()->saveFileInfo(record, TAVOFileManager::Stop, TAVOFileManager::Upload, record->parentPath);
    if (wasRunning) running_ = nullptr;
    changed();
    if (wasRunning) doUploadQueue();
}

void TAVOUploadQueue::doResumePauseFile(const TAVOFileInfoPtr& record) {
    if (!record || record->state != TAVOFileInfo::Paused) return;
    // Moves the record from the Stop store back into its folder's queue; an upload already running
    // reaches it in turn.
    TAVOFileManager::sharedInstance()->deleteFileInfo(record, TAVOFileManager::Stop, TAVOFileManager::Upload, record->parentPath);
    addUploadFiles({record}, record->parentPath);
    record->state = TAVOFileInfo::Waiting;
    changed();
    if (!inUploading_) doUploadQueue();
}

void TAVOUploadQueue::doDeleteWaitingFile(const TAVOFileInfoPtr& record) {
    if (!record) return;
    // Takes the record out of the in-memory queue only: no delegate notification and no generation
    // change.
    deleteFile(record, record->parentPath);
}

bool TAVOUploadQueue::isQueued(const TAVOFileInfoPtr& record) const {
    // Looks only in the folder named by the record's own parentPath.
    auto list = getUploadQueueByPath(record->parentPath);
    return std::find(list.begin(), list.end(), record) != list.end();
}

void TAVOUploadQueue::changed() {
    // Nobody is told when the delegate is gone.
    if (auto d = delegate_.lock()) d->uploadQueueDidChange();
}
