#pragma once
// A file of fixed-size records under the persistent data folder ("Records/<name>"),
// read whole into memory when opened; each record is written back into its own slot,
// or appended, when it is saved. Files are shared per record type and name through
// GetFile. Main thread only (the read buffer is shared).
//
// Layout: a head (RecordFileHead: version, head size H, item size S), then slot k at
// H + k * S. Opening refuses a file whose head does not match the record type, and
// reports damage with the file's name and the offset. A last slot that was cut short
// is reported and left alone; the next new record takes its place, so the slots stay
// in step. A slot is written with one system call, so a crash of the process leaves
// either the old or the new record. A failed write throws and leaves the record as it
// was (a new record stays unsaved).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <memory_resource>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "storage/ByteFileRecorder.h"
#include "storage/RecordFileFamilies.h"
#include "storage/RecordFileHead.h"
#include "storage/RecordItem.h"
#include "storage/StorageHooks.h"

namespace storage {

template <typename T>
class RecordFile {
    static_assert(std::is_base_of_v<RecordItem, T>, "records derive from RecordItem");
    static_assert(std::is_default_constructible_v<T>, "records need a parameterless constructor");
    struct OpenToken {};

public:
    static constexpr std::string_view VERSION_STRING = RecordFileHead::VERSION_STRING;
    static constexpr std::string_view HEAD_SIZE_STRING = RecordFileHead::HEAD_SIZE_STRING;
    static constexpr std::string_view ITEM_SIZE_STRING = RecordFileHead::ITEM_SIZE_STRING;
    static constexpr int READ_BUFFER_CAPACITY = 65536;
    static constexpr const char* SAVE_FOLDER = "Records";
    static inline bool sDbg = false;

    // Whether closing through the clear notification saves every record first.
    bool forceSaveAllRecordsOnClear = false;

    // Opens (creating when missing) and reads the file; use GetFile.
    RecordFile(OpenToken, std::string fileName);

    static std::filesystem::path SaveDirectory() { return engine::Application::persistentDataPath() / SAVE_FOLDER; }

    // The open file of that name, or a new one opened and read now. Throws on a file
    // that cannot be opened; such a file is not registered.
    static std::shared_ptr<RecordFile> GetFile(const std::string& fileName);
    // Closes the open file of that name without saving, then deletes it.
    static void DeleteFile(const std::string& fileName);
    // Closes every open file of this record type without saving, and forgets them.
    static void ResetStatics();

    const std::string& fileName() const { return mFileName; }
    // The version stored in the file (the record type's for a new file).
    int32_t version() const { return mVersion; }
    bool closed() const { return mClosed; }

    // The record with that id, made and registered (not yet written) when missing.
    std::shared_ptr<T> GetRecord(int32_t id);
    std::shared_ptr<T> GetRecord(const std::string& id);
    std::vector<std::shared_ptr<T>> GetAllRecordsList() const { return mRecordList; }
    // Every record, in slot order and then in order of creation.
    const std::vector<std::shared_ptr<T>>& GetAllRecords() const { return mRecordList; }

    void SaveRecord(T& item, bool flush = true);
    void SaveRecord(const std::shared_ptr<T>& item, bool flush = true);
    // Saves each in order, flushing only after the last.
    void SaveRecord(std::span<const std::shared_ptr<T>> items);
    void Flush();
    void CloseFile(bool forceSaveAllRecords);
    void OnClear();
    // Copies the file to another name in the save folder, replacing that file.
    void BackupFile(const std::string& backupFileName);

private:
    void Open();
    void WriteNewHead();
    void ReadRecords(int64_t total);
    bool Register(std::shared_ptr<T> item);
    const std::shared_ptr<T>* Find(const T& item) const;
    std::string IdText(const T& item) const { return mIntId ? std::to_string(item.GetIntId()) : item.GetStringId(); }
    static std::vector<uint8_t>& ReadBuffer() {
        if (sReadBuffer.empty()) sReadBuffer.assign(READ_BUFFER_CAPACITY, 0);
        return sReadBuffer;
    }

    static inline std::unordered_map<std::string, std::shared_ptr<RecordFile>> sFiles;
    static inline std::vector<uint8_t> sReadBuffer;

    std::string mFileName;
    std::unique_ptr<ByteFileRecorder> mRecorder;
    bool mIntId = true;
    int32_t mVersion = 0;
    int32_t mHeadSize = 0;
    int32_t mItemSize = 0;
    std::string mTypeName;
    std::string mLogName;
    std::vector<uint8_t> mWriteBuffer;
    // Records in slot order, then in order of creation; the indexes map ids to places
    // in it. Records read at opening share one allocation, and index entries come from
    // one growing arena (entries are never removed).
    std::vector<std::shared_ptr<T>> mRecordList;
    std::pmr::monotonic_buffer_resource mIndexMemory;
    std::pmr::unordered_map<int32_t, uint32_t> mIntIdRecords{&mIndexMemory};
    std::pmr::unordered_map<std::string, uint32_t> mStringIdRecords{&mIndexMemory};
    int64_t mEndPosition = 0;    // where the next new record goes: the end of the last whole slot
    bool mCutShortTail = false;  // bytes of a cut-short slot lie at mEndPosition
    bool mClosed = false;
};

template <typename T>
RecordFile<T>::RecordFile(OpenToken, std::string fileName)
    : mFileName(std::move(fileName)), mRecorder(std::make_unique<ByteFileRecorder>(SaveDirectory(), mFileName)) {
    T probe;
    mIntId = probe.IsIntId();
    mVersion = probe.GetVersion();
    mHeadSize = probe.GetHeadSize();
    mItemSize = probe.GetItemSize();
    mTypeName = probe.TypeName();
    mLogName =
        "RecordFile(fileName=" + mFileName + " type=" + mTypeName + " intId=" + (mIntId ? "True" : "False") + ")";
    if (mHeadSize < RecordItem::HEAD_SIZE_MIN) {
        throw std::runtime_error(mLogName + " headSize=" + std::to_string(mHeadSize) + " is smaller than " +
                                 std::to_string(RecordItem::HEAD_SIZE_MIN));
    }
    const int idSize = mIntId ? RecordItem::BYTE_PER_INT : 16;
    if (mItemSize < idSize || mItemSize > READ_BUFFER_CAPACITY) {
        throw std::runtime_error(mLogName + " itemSize=" + std::to_string(mItemSize) + " is outside " +
                                 std::to_string(idSize) + ".." + std::to_string(READ_BUFFER_CAPACITY));
    }
    mWriteBuffer.assign(static_cast<size_t>(std::max(mItemSize, mHeadSize)), 0);
    ReadBuffer();
    Open();
}

template <typename T>
std::shared_ptr<RecordFile<T>> RecordFile<T>::GetFile(const std::string& fileName) {
    if (auto it = sFiles.find(fileName); it != sFiles.end()) return it->second;
    auto file = std::make_shared<RecordFile>(OpenToken{}, fileName);
    sFiles.emplace(fileName, file);
    RecordFileFamilies::Add(&RecordFile::ResetStatics);
    std::weak_ptr<RecordFile> weak = file;
    StorageHooks::AddOnClear(file.get(), [weak] {
        if (auto open = weak.lock()) open->OnClear();
    });
    return file;
}

template <typename T>
void RecordFile<T>::ResetStatics() {
    auto files = std::move(sFiles);
    sFiles.clear();
    for (auto& [name, file] : files) {
        if (!file->closed()) file->CloseFile(false);
    }
}

template <typename T>
void RecordFile<T>::DeleteFile(const std::string& fileName) {
    if (auto it = sFiles.find(fileName); it != sFiles.end()) {
        const std::shared_ptr<RecordFile> open = it->second;
        open->forceSaveAllRecordsOnClear = false;
        open->OnClear();
    }
    const std::filesystem::path folder = SaveDirectory();
    std::error_code error;
    if (!std::filesystem::exists(folder, error) || !std::filesystem::exists(folder / fileName, error)) return;
    if (!std::filesystem::remove(folder / fileName, error) && error) {
        throw std::runtime_error("RecordFile cannot delete " + (folder / fileName).string() + ": " + error.message());
    }
}

template <typename T>
void RecordFile<T>::Open() {
    std::vector<uint8_t> head(static_cast<size_t>(mHeadSize));
    int64_t position = 0;
    const int read = mRecorder->Read(head, mHeadSize, position);
    if (!mRecorder->LastError().empty()) {
        throw std::runtime_error(mLogName + " cannot be read: " + mRecorder->LastError());
    }
    if (read == 0) {
        // No file, or an empty one.
        mRecorder->CloseFileStream();
        WriteNewHead();
        return;
    }
    const int64_t total = mRecorder->GetFileSize();
    if (total > INT32_MAX) {
        throw std::runtime_error(mLogName + " is too large for 32-bit offsets: total=" + std::to_string(total));
    }
    if (read < mHeadSize) {
        if (RecordFileHead::IsStartOf({head.data(), static_cast<size_t>(read)}, mVersion, mHeadSize, mItemSize)) {
            // The file's creation was interrupted: it holds part of our head and nothing else.
            engine::Console::Warning(mLogName + " head cut short at offset " + std::to_string(read) +
                                     "; writing it again");
            mRecorder->CloseFileStream();
            WriteNewHead();
            return;
        }
        throw std::runtime_error(mLogName + " is damaged: head cut short at offset " + std::to_string(read) +
                                 ", total=" + std::to_string(total) + " headSize=" + std::to_string(mHeadSize));
    }
    mVersion = RecordFileHead::Check(head, mLogName, mVersion, mHeadSize, mItemSize);
    ReadRecords(total);
    mRecorder->CloseFileStream();
}

template <typename T>
void RecordFile<T>::WriteNewHead() {
    const std::vector<uint8_t> head = RecordFileHead::Make(mVersion, mHeadSize, mItemSize);
    int64_t position = 0;
    if (!mRecorder->Write(head, 0, mHeadSize, position, true)) {
        throw std::runtime_error(mLogName + " cannot write its head: " + mRecorder->LastError());
    }
    mRecorder->CloseFileStream();
    mEndPosition = mHeadSize;
}

template <typename T>
void RecordFile<T>::ReadRecords(int64_t total) {
    std::vector<uint8_t>& buffer = ReadBuffer();
    const int64_t slots = (total - mHeadSize) / mItemSize;
    if (mIntId) {
        mIntIdRecords.reserve(static_cast<size_t>(slots));
    } else {
        mStringIdRecords.reserve(static_cast<size_t>(slots));
    }
    mRecordList.reserve(static_cast<size_t>(slots));
    const std::shared_ptr<T[]> block = std::make_shared<T[]>(static_cast<size_t>(slots));
    size_t next = 0;
    int64_t chunkStart = mHeadSize;  // file offset of buffer[0]
    while (total - chunkStart >= mItemSize) {
        int64_t position = chunkStart;
        const int count = static_cast<int>(std::min<int64_t>(READ_BUFFER_CAPACITY, total - chunkStart));
        const int read = mRecorder->Read(buffer, count, position);
        if (!mRecorder->LastError().empty()) {
            throw std::runtime_error(mLogName + " cannot be read at offset " + std::to_string(chunkStart) + ": " +
                                     mRecorder->LastError());
        }
        if (read < mItemSize) break;  // the file shrank meanwhile
        const std::span<const uint8_t> bytes(buffer.data(), static_cast<size_t>(read));
        int index = 0;
        while (read - index >= mItemSize) {
            const int start = index;
            const int64_t offset = chunkStart + start;
            std::shared_ptr<T> item(block, &block[next++]);
            item->position = static_cast<int32_t>(offset);
            try {
                item->FromData(bytes, index, start + mItemSize);
            } catch (const std::exception& e) {
                throw std::runtime_error(mLogName + " is damaged at offset " + std::to_string(offset) + ": " +
                                         e.what());
            }
            if (index - start > mItemSize) {
                throw std::runtime_error(mLogName + " is incorrect! ItemSize=" + std::to_string(mItemSize) +
                                         " index=" + std::to_string(index - start) + " type=" + mTypeName +
                                         " offset=" + std::to_string(offset));
            }
            index = start + mItemSize;  // a record that reads less still owns its whole slot
            if (sDbg) engine::Console::Log("RecordFile read " + mFileName + ": " + item->ToString());
            if (!Register(std::move(item))) {
                throw std::runtime_error(mLogName + " contains duplicate items: id=" + IdText(block[next - 1]) +
                                         " offset=" + std::to_string(offset));
            }
        }
        chunkStart += index;
    }
    mEndPosition = chunkStart;
    if (chunkStart < total) {
        mCutShortTail = true;
        engine::Console::Warning(mLogName + " is incorrect! total=" + std::to_string(total) +
                                 " curIndex=" + std::to_string(chunkStart));
    }
    if (sDbg) engine::Console::Log(mLogName + " read item count: " + std::to_string(mRecordList.size()));
}

template <typename T>
bool RecordFile<T>::Register(std::shared_ptr<T> item) {
    const auto place = static_cast<uint32_t>(mRecordList.size());
    const bool added = mIntId ? mIntIdRecords.try_emplace(item->GetIntId(), place).second
                              : mStringIdRecords.try_emplace(item->GetStringId(), place).second;
    if (added) mRecordList.push_back(std::move(item));
    return added;
}

template <typename T>
const std::shared_ptr<T>* RecordFile<T>::Find(const T& item) const {
    if (mIntId) {
        auto it = mIntIdRecords.find(item.GetIntId());
        return it == mIntIdRecords.end() ? nullptr : &mRecordList[it->second];
    }
    auto it = mStringIdRecords.find(item.GetStringId());
    return it == mStringIdRecords.end() ? nullptr : &mRecordList[it->second];
}

template <typename T>
std::shared_ptr<T> RecordFile<T>::GetRecord(int32_t id) {
    if (!mIntId) throw std::logic_error(mLogName + " use stringId.");
    if (auto it = mIntIdRecords.find(id); it != mIntIdRecords.end()) return mRecordList[it->second];
    auto item = std::make_shared<T>();
    item->SetIntId(id);
    Register(item);
    return item;
}

template <typename T>
std::shared_ptr<T> RecordFile<T>::GetRecord(const std::string& id) {
    if (mIntId) throw std::logic_error(mLogName + " use intId.");
    if (auto it = mStringIdRecords.find(id); it != mStringIdRecords.end()) return mRecordList[it->second];
    auto item = std::make_shared<T>();
    item->SetStringId(id);  // refuses an id the slot cannot hold
    Register(item);
    return item;
}

template <typename T>
void RecordFile<T>::SaveRecord(T& item, bool flush) {
    if (mClosed) throw std::logic_error("This file is closed: " + mFileName);
    const std::string id = IdText(item);
    const std::shared_ptr<T>* registered = Find(item);
    if (registered == nullptr || registered->get() != &item) {
        throw std::logic_error("This item is not created by " + mLogName + " id=" + id);
    }
    // Bytes a record leaves unwritten are zeros, never the previous record's.
    std::fill_n(mWriteBuffer.begin(), mItemSize, uint8_t{0});
    int index = 0;
    try {
        item.ToData(mWriteBuffer, index, mItemSize);
    } catch (const std::exception& e) {
        throw std::runtime_error(mLogName + " cannot write id=" + id + ": " + e.what());
    }
    if (index > mItemSize) {
        throw std::runtime_error(mLogName + " is incorrect! ItemSize=" + std::to_string(mItemSize) +
                                 " index=" + std::to_string(index) + " type=" + mTypeName);
    }
    const bool append = item.position < 0;
    int64_t position = append ? mEndPosition : item.position;
    if (append && position + mItemSize > INT32_MAX) {
        throw std::runtime_error(mLogName + " is full: offset " + std::to_string(position) + " is past 32-bit offsets");
    }
    if (!mRecorder->Write(mWriteBuffer, 0, mItemSize, position, flush)) {
        throw std::runtime_error(mLogName + " could not save id=" + id + " at offset " + std::to_string(position) +
                                 ": " + mRecorder->LastError());
    }
    if (append) {
        if (mCutShortTail) {
            engine::Console::Warning(mLogName + " wrote id=" + id + " over the cut-short slot at offset " +
                                     std::to_string(position));
            mCutShortTail = false;
        }
        item.position = static_cast<int32_t>(position);
        mEndPosition = position + mItemSize;
    }
}

template <typename T>
void RecordFile<T>::SaveRecord(const std::shared_ptr<T>& item, bool flush) {
    if (!item) throw std::invalid_argument(mLogName + " cannot save a missing record");
    SaveRecord(*item, flush);
}

template <typename T>
void RecordFile<T>::SaveRecord(std::span<const std::shared_ptr<T>> items) {
    for (size_t k = 0; k < items.size(); ++k) SaveRecord(items[k], k + 1 == items.size());
}

template <typename T>
void RecordFile<T>::Flush() {
    if (mRecorder) mRecorder->Flush();
}

template <typename T>
void RecordFile<T>::CloseFile(bool forceSaveAllRecords) {
    if (mClosed) throw std::logic_error("This file is closed: " + mFileName);
    if (forceSaveAllRecords) SaveRecord(std::span<const std::shared_ptr<T>>(mRecordList));
    mRecorder->CloseFileStream();
    mRecorder.reset();
    mClosed = true;
    StorageHooks::RemoveOnClear(this);
    // The table may hold the last reference to this file: keep it alive to the end.
    std::shared_ptr<RecordFile> self;
    if (auto it = sFiles.find(mFileName); it != sFiles.end() && it->second.get() == this) {
        self = std::move(it->second);
        sFiles.erase(it);
    }
}

template <typename T>
void RecordFile<T>::OnClear() {
    if (!mClosed) CloseFile(forceSaveAllRecordsOnClear);
}

template <typename T>
void RecordFile<T>::BackupFile(const std::string& backupFileName) {
    if (backupFileName == mFileName) throw std::invalid_argument("Same file name: " + mFileName);
    const std::filesystem::path source = SaveDirectory() / mFileName;
    std::error_code error;
    if (!std::filesystem::exists(source, error)) return;
    StorageHooks::CopyFileChecked(source, SaveDirectory() / backupFileName, true);
}

}  // namespace storage
