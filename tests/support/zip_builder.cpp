#include "support/zip_builder.h"

#include <zip.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "world/zip_directory.h"
#include "support/temp_folder.h"

namespace ba::testing {

void writeZip(const std::filesystem::path& path, const std::vector<ZipMember>& members) {
    std::vector<ZipMemberView> views;
    views.reserve(members.size());
    for (const ZipMember& member : members) views.push_back({member.name, member.bytes});
    writeZip(path, views, 6);
}

void writeZip(const std::filesystem::path& path, const std::vector<ZipMemberView>& members, int level) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
    for (const ZipMemberView& member : members) {
        // The bytes must stay in place until zip_close, which the caller guarantees.
        zip_source_t* source = zip_source_buffer(archive, member.bytes.data(), member.bytes.size(), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                                  static_cast<zip_uint32_t>(level)) != 0) {
            if (source != nullptr && index < 0) zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + member.name);
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path.string());
    }
}

namespace {

using namespace zip_format;

std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint64_t getLittle(const std::string& bytes, std::uint64_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::uint64_t>(i)));
    return value;
}

void putLittle(std::string& bytes, std::uint64_t at, int count, std::uint64_t value) {
    for (int i = 0; i < count; ++i) bytes.at(at + static_cast<std::uint64_t>(i)) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// libzip writes the end record last, with no comment.
std::uint64_t endRecordOf(const std::string& archive) {
    if (archive.size() < kEndBytes) throw std::runtime_error("no end record");
    const std::uint64_t end = archive.size() - kEndBytes;
    if (getLittle(archive, end, 4) != kEndSignature) throw std::runtime_error("no end record");
    return end;
}

std::uint64_t recordLength(const std::string& archive, std::uint64_t at) {
    return kRecordBytes + getLittle(archive, at + kRecordNameLength, 2) + getLittle(archive, at + kRecordExtraLength, 2) +
           getLittle(archive, at + kRecordCommentLength, 2);
}

}  // namespace

void writeZipOfSharedData(const std::filesystem::path& path, const std::vector<std::string>& names,
                          const std::string& bytes) {
    if (names.empty()) throw std::runtime_error("no names");
    writeZip(path, {{names.front(), bytes}});
    const std::string single = readAll(path);
    const std::uint64_t end = endRecordOf(single);
    const std::uint64_t directory = getLittle(single, end + kEndDirectoryOffset, 4);
    const std::string record = single.substr(directory, recordLength(single, directory));
    const std::uint64_t oldName = getLittle(record, kRecordNameLength, 2);

    std::string archive = single.substr(0, directory);
    for (const std::string& name : names) {
        std::string copy = record.substr(0, kRecordBytes);
        putLittle(copy, kRecordNameLength, 2, name.size());
        copy += name;
        copy += record.substr(kRecordBytes + oldName);  // extra field and comment
        archive += copy;
    }
    std::string endRecord = single.substr(end);
    putLittle(endRecord, kEndEntriesOnDisk, 2, names.size());
    putLittle(endRecord, kEndEntries, 2, names.size());
    putLittle(endRecord, kEndDirectorySize, 4, archive.size() - directory);
    archive += endRecord;
    writeFile(path, archive);
}

void setMemberOffset(const std::filesystem::path& path, std::size_t index, std::uint32_t offset) {
    std::string archive = readAll(path);
    const std::uint64_t end = endRecordOf(archive);
    std::uint64_t at = getLittle(archive, end + kEndDirectoryOffset, 4);
    for (std::size_t i = 0; i < index; ++i) at += recordLength(archive, at);
    putLittle(archive, at + kRecordLocalOffset, 4, offset);
    writeFile(path, archive);
}

void addSecondDirectory(const std::filesystem::path& path,
                        const std::function<void(std::vector<std::string>& records)>& change) {
    std::string archive = readAll(path);
    const std::uint64_t end = endRecordOf(archive);
    const std::uint64_t count = getLittle(archive, end + kEndEntries, 2);
    std::uint64_t at = getLittle(archive, end + kEndDirectoryOffset, 4);
    std::vector<std::string> records;
    for (std::uint64_t i = 0; i < count; ++i) {
        records.push_back(archive.substr(at, recordLength(archive, at)));
        putLittle(records.back(), kRecordLocalOffset, 4, 0);
        at += records.back().size();
    }
    change(records);
    std::string comment;
    for (const std::string& record : records) comment += record;
    const std::uint64_t secondDirectory = archive.size();
    const std::uint64_t size = comment.size();
    std::string secondEnd = archive.substr(end, kEndBytes);
    putLittle(secondEnd, kEndEntriesOnDisk, 2, records.size());
    putLittle(secondEnd, kEndEntries, 2, records.size());
    putLittle(secondEnd, kEndDirectorySize, 4, size);
    putLittle(secondEnd, kEndDirectoryOffset, 4, secondDirectory);
    comment += secondEnd;
    putLittle(archive, end + kEndBytes - 2, 2, comment.size());
    archive += comment;
    writeFile(path, archive);
}

}  // namespace ba::testing
