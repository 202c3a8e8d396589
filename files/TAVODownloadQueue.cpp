/*
 * Downloads router files one at a time, in chunks, into local files, resuming from whatever a file
 * already holds. addItems and resume append records to queue_; doQueueDownload always works on the
 * front record. download asks for one byte range and appends the answer to the file; chunkFinished
 * then checks the answer and either asks for the next range, completes the record, or refuses it.
 * generation_ goes up whenever a request's answer must be ignored, and each callback drops any
 * answer whose generation no longer matches. Every path that takes a record out of the queue calls
 * doQueueDownload, so the queue keeps moving.
 */
#include "files/TAVODownloadQueue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "files/TAVOFileManager.h"
#include "platform/foundation/FreeMemory.h"
#include "platform/foundation/HTTPURLResponse.h"
#include "platform/foundation/OutputStream.h"
#include "protocol/commands/TAVOCommonService.h"
#include "protocol/commands/TAVODownloadFileCommand.h"
#include "protocol/commands/TAVODownloadFileParser.h"
#include "protocol/commands/TAVOFileCommonUtility.h"

namespace {

// A source error with this code is treated as a cancelled request.
constexpr int kCancelledCode = -999;
constexpr const char* kChunkRefusedMessage = "文件下载失败";

// The length of a file, or -1 when there is none.
std::int64_t fileLength(const std::string& path) {
    struct stat info {};
    // Missing paths and paths that are not regular files both give -1, which callers clamp or
    // treat as "no file".
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

// Cuts the file back to `length` bytes (never lengthens it).
void cutBack(const std::string& path, std::int64_t length) {
    const std::int64_t now = fileLength(path);
    // The result of truncate is ignored; a failed cut leaves the file as it was.
    if (now > length) (void)::truncate(path.c_str(), static_cast<off_t>(length));
}

// The first offset of "bytes first-last/total", or -1.
std::int64_t rangeStart(const std::string& contentRange) {
    // "bytes 400-799/1000" yields 400; a header in any other form yields -1, which never equals a
    // valid offset.
    unsigned long long first = 0;
    if (std::sscanf(contentRange.c_str(), "bytes %llu-", &first) != 1) return -1;
    return static_cast<std::int64_t>(first);
}

}  // namespace

std::string TAVODownloadQueue::getStringForFileFromRange(std::int64_t start) {
    char text[64];
    // With start 0, this asks for the bytes from 0 through kChunkLength.
    std::snprintf(text, sizeof text, "bytes=%" PRId64 "-%" PRId64, start, start + kChunkLength);
    return text;
}

std::int64_t TAVODownloadQueue::partialLength(const std::string& name) {
    auto path = TAVOFileManager::localPathForName(name);
    // Gives 0 when there is no local path or no file, so a resume with nothing on disk starts
    // over.
    return path ? std::max<std::int64_t>(0, fileLength(*path)) : 0;
}

std::vector<TAVOFileInfoPtr> TAVODownloadQueue::addItems(const std::vector<TAVOFileInfoPtr>& records,
                                                         const std::vector<TAVOFileInfoPtr>& shown) {
    std::vector<TAVOFileInfoPtr> accepted;
    for (const auto& record : records) {
        if (!record) continue;
        // The router's name becomes a file name here: one that could leave
        // the document folder or hit the program's own data is refused.
        if (!TAVOFileCommonUtility::isSafeLocalName(record->fileName)) {
            if (auto d = delegate_.lock()) d->downloadQueueRefused(kUnsafeNameMessage);
            continue;
        }
        // Records are marked Waiting before renaming, so even the ones dropped below have already
        // changed state.
        record->state = TAVOFileInfo::Waiting;
        accepted.push_back(record);
    }
    if (accepted.empty()) return accepted;
    std::vector<TAVOFileInfoPtr> all(shown.begin(), shown.end());
    all.insert(all.end(), queue_.begin(), queue_.end());
    // New names are chosen against both the records on screen and those already queued, so no two
    // downloads share a file.
    TAVOFileCommonUtility::reDefinationNames(accepted, all);
    // A renamed name is checked again: the rename keeps the base, so it
    // stays safe, but a record must never reach the disk unchecked.
    accepted.erase(std::remove_if(accepted.begin(), accepted.end(),
                                  [](const TAVOFileInfoPtr& r) { return !TAVOFileCommonUtility::isSafeLocalName(r->fileName); }),
                   accepted.end());
    queue_.insert(queue_.end(), accepted.begin(), accepted.end());
    changed();
    // Only an idle queue is started; a running one reaches the new records when its current
    // download finishes.
    if (!inDownloading_) doQueueDownload();
    return accepted;
}

void TAVODownloadQueue::doQueueDownload() {
    if (queue_.empty()) {
        // The batch ended: its pieces' memory need not stay with the process.
        if (inDownloading_) ns::giveBackFreeMemory();
        inDownloading_ = false;
        changed();
        return;
    }
    inDownloading_ = true;
    auto record = queue_.front();
    // The record's sizeLength is where the download resumes; download clamps it to the file's real
    // length.
    download(record, static_cast<std::int64_t>(record->sizeLength));
}

void TAVODownloadQueue::download(const TAVOFileInfoPtr& record, std::int64_t offset) {
    auto path = TAVOFileManager::localPathForName(record->fileName);
    if (!path) {
        // A record without a local path cannot be written, so it is dropped and the next one
        // starts.
        takeOut(record);
        doQueueDownload();
        return;
    }
    if (record->state == TAVOFileInfo::Paused || record->state == TAVOFileInfo::Waiting) record->state = TAVOFileInfo::Downloading;
    // The file holds exactly the bytes before the offset: a shorter file
    // (changed behind our back) restarts where it ends.
    const std::int64_t have = std::max<std::int64_t>(0, fileLength(*path));
    if (offset > have) offset = have;
    if (offset < 0) offset = 0;
    // After this cut the file holds exactly `offset` bytes, so the appended answer lands at the
    // right place.
    cutBack(*path, offset);
    record->sizeLength = static_cast<double>(offset);

    auto command = TAVODownloadFileCommand::create();
    command->fileName = record->filePath;
    command->range = getStringForFileFromRange(offset);
    // Bumping the counter here makes answers from any earlier request stale.
    const std::uint64_t generation = ++generation_;
    auto weak = std::weak_ptr<TAVODownloadQueue>(std::static_pointer_cast<TAVODownloadQueue>(shared_from_this()));
    // Filled in by the progress callback with the whole file's length and read when the chunk
    // finishes; it stays 0 if no progress ever arrives.
    auto total = std::make_shared<std::int64_t>(0);
    // The operation holds these callbacks: they hold it back only weakly.
    auto holder = std::make_shared<std::weak_ptr<TNHTTPRequestOperation>>();
    operation_ = TAVOCommonService::localService()->resumeDownloadFile(
        command, 0, TAVODownloadFileParser::create(),
        [weak, record, offset, generation, total, holder](const ns::Value&) {
            auto self = weak.lock();
            if (!self || generation != self->generation_) return;
            self->chunkFinished(record, offset, holder->lock(), *total);
        },
        [weak, record, offset, generation](const TAVOErrorPtr& error) {
            auto self = weak.lock();
            if (!self || generation != self->generation_) return;
            self->chunkFailed(record, offset, error);
        },
        [total](std::int64_t, std::int64_t wholeFile) { *total = wholeFile; });
    *holder = operation_;
    if (operation_) {
        // Opened for appending, so the chunk goes after the bytes already in the file.
        operation_->setOutputStream(ns::OutputStream::outputStreamToFileAtPath(*path, true));
    }
}

void TAVODownloadQueue::chunkFinished(const TAVOFileInfoPtr& record, std::int64_t offset,
                                      const TNHTTPRequestOperationPtr& operation, std::int64_t total) {
    auto path = TAVOFileManager::localPathForName(record->fileName);
    auto response = operation ? std::dynamic_pointer_cast<ns::HTTPURLResponse>(operation->response()) : nullptr;
    const int status = response ? response->statusCode() : 0;
    const auto contentRange = response ? response->valueForHTTPHeaderField("Content-Range") : std::nullopt;
    // Only bytes that belong at the offset are kept.
    const bool inPlace = (status == 206 && contentRange && rangeStart(*contentRange) == offset) || (status == 200 && offset == 0);
    const std::int64_t now = path ? fileLength(*path) : -1;
    // With no path, `now` is -1 and `added` is negative, so the chunk is refused.
    const std::int64_t added = now - offset;
    if (!inPlace || added < 0) {
        refuse(record, offset);
        return;
    }
    // A whole-file answer has no total of its own: its length is the total.
    if (status == 200) total = added;
    const std::int64_t done = offset + added;
    // An empty chunk before the end would ask for the same range forever, so it is refused
    // instead.
    if (added == 0 && done < total) {
        refuse(record, offset);
        return;
    }
    record->sizeLength = static_cast<double>(done);
    if (total != 0) {
        if (auto d = delegate_.lock()) d->downloadQueueProgress(record, static_cast<double>(done), static_cast<double>(total));
    }
    // Example: total 1000, offset 0 and 400 bytes added give done 400, so the next range starts at
    // 400. With total 0 the record completes with whatever arrived.
    if (total != 0 && done < total) {
        download(record, done);
        return;
    }
    if (total != 0 && done > total) {
        refuse(record, offset);
        return;
    }
    // A completed record stands for the file now on the phone: its size is
    // what arrived, whatever the listing said (a file the router could not
    // size is listed with 0).
    record->totalLength = static_cast<double>(done);
    record->size = TAVOFileCommonUtility::getFileSizeString(static_cast<float>(done));
    record->state = TAVOFileInfo::Completed;
    // Makes any late answer for this record stale before it leaves the queue.
    ++generation_;
    takeOut(record);
    changed();
    doQueueDownload();
}

void TAVODownloadQueue::chunkFailed(const TAVOFileInfoPtr& record, std::int64_t offset, const TAVOErrorPtr& error) {
    const bool cancelled = error && error->sourceError() && error->sourceError()->code() == kCancelledCode;
    // Both pause and remove bump generation_ before cancelling, so this is only reached when no
    // newer request has started.
    if (cancelled) {
        // Pause and delete move the queue on themselves.
        return;
    }
    if (auto d = delegate_.lock()) d->downloadQueueShowError(error);
    fail(record, offset);
}

void TAVODownloadQueue::refuse(const TAVOFileInfoPtr& record, std::int64_t offset) {
    if (auto d = delegate_.lock())
        d->downloadQueueShowError(TAVOError::errorWithType(TAVOErrorTypeParse, 300004, kChunkRefusedMessage));
    fail(record, offset);
}

void TAVODownloadQueue::fail(const TAVOFileInfoPtr& record, std::int64_t offset) {
    ++generation_;
    // Drops any partial chunk, so the file keeps only the bytes confirmed before `offset`.
    if (auto path = TAVOFileManager::localPathForName(record->fileName)) cutBack(*path, offset);
    record->sizeLength = static_cast<double>(offset);
    record->state = TAVOFileInfo::DownloadFailed;
    takeOut(record);
    // Failed records are saved to the Fail list, which remove clears again for DownloadFailed
    // records.
    TAVOFileManager::sharedInstance()->saveFileInfo(record, TAVOFileManager::Fail, TAVOFileManager::Download,
                                                    TAVOFileManager::kDownloadsPath);
    changed();
    doQueueDownload();
}

void TAVODownloadQueue::pause(const TAVOFileInfoPtr& record) {
    if (!record || record->state != TAVOFileInfo::Downloading) return;
    // Only the front record has a request in flight; pausing any other record only takes it out of
    // the queue.
    const bool running = !queue_.empty() && queue_.front() == record;
    ++generation_;
    if (running && operation_) operation_->cancel();
    takeOut(record);
    record->state = TAVOFileInfo::Paused;
    // Saved to the Stop list; resume deletes the entry again.
    TAVOFileManager::sharedInstance()->saveFileInfo(record, TAVOFileManager::Stop, TAVOFileManager::Download,
                                                    TAVOFileManager::kDownloadsPath);
    changed();
    // The cancelled request's answer is stale; the next download starts here.
    if (running) doQueueDownload();
}

void TAVODownloadQueue::resume(const TAVOFileInfoPtr& record) {
    if (!record || record->state != TAVOFileInfo::Paused) return;
    TAVOFileManager::sharedInstance()->deleteFileInfo(record, TAVOFileManager::Stop, TAVOFileManager::Download,
                                                      TAVOFileManager::kDownloadsPath);
    record->state = TAVOFileInfo::Waiting;
    // The resume point comes from the file on disk, not from the record's last count.
    record->sizeLength = static_cast<double>(partialLength(record->fileName));
    queue_.push_back(record);
    changed();
    if (!inDownloading_) doQueueDownload();
}

void TAVODownloadQueue::remove(const TAVOFileInfoPtr& record) {
    if (!record) return;
    auto manager = TAVOFileManager::sharedInstance();
    switch (record->state) {
        // A waiting record has no request yet, so it is only taken out of the queue and its file
        // is left alone.
        case TAVOFileInfo::Waiting:
            takeOut(record);
            break;
        case TAVOFileInfo::Downloading: {
            const bool running = !queue_.empty() && queue_.front() == record;
            // The counter goes up before the cancel, so the cancelled request's answer is dropped
            // even if it arrives without the cancel code.
            ++generation_;
            if (running && operation_) operation_->cancel();
            takeOut(record);
            manager->deleteFile(record);
            if (running) doQueueDownload();
            break;
        }
        case TAVOFileInfo::Paused:
            manager->deleteFileInfo(record, TAVOFileManager::Stop, TAVOFileManager::Download, TAVOFileManager::kDownloadsPath);
            manager->deleteFile(record);
            break;
        case TAVOFileInfo::DownloadFailed:
            manager->deleteFileInfo(record, TAVOFileManager::Fail, TAVOFileManager::Download, TAVOFileManager::kDownloadsPath);
            manager->deleteFile(record);
            break;
        case TAVOFileInfo::Completed:
            manager->deleteFile(record);
            break;
        default:
            break;
    }
}

void TAVODownloadQueue::takeOut(const TAVOFileInfoPtr& record) {
    // Removes every entry pointing at this record; records not in the queue leave it unchanged.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), record), queue_.end());
}

void TAVODownloadQueue::changed() {
    // Nothing happens when the delegate is gone.
    if (auto d = delegate_.lock()) d->downloadQueueDidChange();
}
