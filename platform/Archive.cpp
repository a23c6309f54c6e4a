/*
 * Implements the archive's two modes over one byte string: a storing archive appends little-endian
 * values to data_, and a loading archive reads them back from data_ at pos_, with misuse or
 * damaged input thrown as ArchiveException. Every read passes through Take, which refuses to go
 * past the end, and every write through RequireRoom, which refuses to go past the storing limit.
 * Classes and objects draw indices from one counter, mapCount_; storing remembers written
 * addresses in storeMap_, and loading records each class in loadMap_ so later tags can refer back
 * to it. ReadObject creates an object from the registry and lets its Serialize read the fields,
 * with that object's schema set while it does.
 */
#include "platform/Archive.h"

#include "platform/Encoding.h"
#include "platform/TextFile.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace {

// Tag words written before each object or class: a known class is kClassTag ORed with a 15-bit
// index, and kBigObjectTag announces a DWORD index in which class indices carry kBigClassTag.
constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
// Same ceiling as the format's original writer; unreachable with documents of real size.
constexpr std::uint32_t kMaxMapCount = 0x3FFFFFFEu;
// Longer stored class names are refused by the format's original reader too.
constexpr std::size_t kMaxClassNameLength = 63;
// Objects read inside objects recurse on the stack; real documents nest three deep.
constexpr int kMaxObjectDepth = 100;

using Cause = ArchiveException::Cause;

}  // namespace

// Loading archives reserve slot 0 of loadMap_ so that a stored index equals its position in the
// vector; storing archives look indices up in storeMap_ and need no slot.
Archive::Archive(bool storing) : storing_(storing)
{
    if (!storing_)
        loadMap_.push_back({});  // slot 0: the null object
}

Archive::Archive(Archive&&) noexcept = default;
Archive& Archive::operator=(Archive&&) noexcept = default;
Archive::~Archive() = default;

Archive Archive::ForStoring() { return Archive(true); }

Archive Archive::ForLoading(std::string_view bytes, const ClassRegistry& registry)
{
    // Copies the bytes, so the caller's buffer may go away after the call; ForLoadingTaken skips
    // the copy.
    return ForLoadingTaken(std::string(bytes), registry);
}

Archive Archive::ForLoadingTaken(std::string&& bytes, const ClassRegistry& registry)
{
    Archive ar(false);
    ar.data_ = std::move(bytes);
    ar.registry_ = &registry;
    return ar;
}

// Appends pos_ to the message; only Take moves pos_, so a storing archive always reports byte 0.
void Archive::Fail(Cause cause, const std::string& what) const
{
    throw ArchiveException(cause, "archive: " + what + " (byte " + std::to_string(pos_) + ")");
}

void Archive::RequireStoring() const
{
    if (!storing_)
        Fail(Cause::WrongMode, "writing to an archive opened for loading");
}

void Archive::RequireRoom(std::size_t count) const
{
    RequireStoring();
    // Two comparisons keep size + count from wrapping: with limit 100, size 98 and count 4, 98 >
    // 96 throws before any byte is appended.
    if (count > storingLimit_ || data_.size() > storingLimit_ - count)
        throw ArchiveException(Cause::TooLarge, "archive: more than " + std::to_string(storingLimit_) + " bytes");
}

void Archive::RequireLoading() const
{
    if (storing_)
        Fail(Cause::WrongMode, "reading from an archive opened for storing");
}

const char* Archive::Take(std::size_t count)
{
    RequireLoading();
    // Compared with Remaining rather than pos_ + count, which could overflow for a huge count.
    if (count > Remaining())
        Fail(Cause::EndOfFile, "unexpected end of data, " + std::to_string(count) + " bytes wanted");
    const char* p = data_.data() + pos_;
    pos_ += count;
    return p;
}

template <class U>
U Archive::ReadLittle()
{
    static_assert(std::is_unsigned_v<U>);
    // Assembles the value lowest byte first, so the result does not depend on host byte order:
    // bytes 34 12 read as a uint16 give 0x1234.
    const auto* p = reinterpret_cast<const unsigned char*>(Take(sizeof(U)));
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        v = static_cast<U>(v | (static_cast<U>(p[i]) << (8 * i)));
    return v;
}

template <class U>
void Archive::WriteLittle(U v)
{
    static_assert(std::is_unsigned_v<U>);
    RequireRoom(sizeof(U));
    // Emits the lowest byte first, the order ReadLittle expects.
    for (std::size_t i = 0; i < sizeof(U); ++i)
        data_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Signed values are stored in two's complement, as their unsigned bit patterns.
Archive& Archive::operator<<(std::int8_t v) { WriteLittle(static_cast<std::uint8_t>(v)); return *this; }
Archive& Archive::operator<<(std::uint8_t v) { WriteLittle(v); return *this; }
Archive& Archive::operator<<(std::int16_t v) { WriteLittle(static_cast<std::uint16_t>(v)); return *this; }
Archive& Archive::operator<<(std::uint16_t v) { WriteLittle(v); return *this; }
Archive& Archive::operator<<(std::int32_t v) { WriteLittle(static_cast<std::uint32_t>(v)); return *this; }
Archive& Archive::operator<<(std::uint32_t v) { WriteLittle(v); return *this; }
Archive& Archive::operator<<(std::int64_t v) { WriteLittle(static_cast<std::uint64_t>(v)); return *this; }
Archive& Archive::operator<<(std::uint64_t v) { WriteLittle(v); return *this; }
// Floats and doubles go out as their exact IEEE 754 bit patterns, so negative zero and NaN
// payloads survive a round trip.
Archive& Archive::operator<<(float v) { WriteLittle(std::bit_cast<std::uint32_t>(v)); return *this; }
Archive& Archive::operator<<(double v) { WriteLittle(std::bit_cast<std::uint64_t>(v)); return *this; }

Archive& Archive::operator>>(std::int8_t& v) { v = static_cast<std::int8_t>(ReadLittle<std::uint8_t>()); return *this; }
Archive& Archive::operator>>(std::uint8_t& v) { v = ReadLittle<std::uint8_t>(); return *this; }
Archive& Archive::operator>>(std::int16_t& v) { v = static_cast<std::int16_t>(ReadLittle<std::uint16_t>()); return *this; }
Archive& Archive::operator>>(std::uint16_t& v) { v = ReadLittle<std::uint16_t>(); return *this; }
Archive& Archive::operator>>(std::int32_t& v) { v = static_cast<std::int32_t>(ReadLittle<std::uint32_t>()); return *this; }
Archive& Archive::operator>>(std::uint32_t& v) { v = ReadLittle<std::uint32_t>(); return *this; }
Archive& Archive::operator>>(std::int64_t& v) { v = static_cast<std::int64_t>(ReadLittle<std::uint64_t>()); return *this; }
Archive& Archive::operator>>(std::uint64_t& v) { v = ReadLittle<std::uint64_t>(); return *this; }
Archive& Archive::operator>>(float& v) { v = std::bit_cast<float>(ReadLittle<std::uint32_t>()); return *this; }
Archive& Archive::operator>>(double& v) { v = std::bit_cast<double>(ReadLittle<std::uint64_t>()); return *this; }

void Archive::Write(const void* bytes, std::size_t count)
{
    RequireRoom(count);
    // With count 0 the source pointer is never touched, so it may be null.
    if (count > 0)
        data_.append(static_cast<const char*>(bytes), count);
}

void Archive::Read(void* bytes, std::size_t count)
{
    const char* p = Take(count);
    // With count 0 the destination is never touched, so it may be null.
    if (count > 0)
        std::memcpy(bytes, p, count);
}

std::string Archive::ReadBytes(std::size_t count)
{
    const char* p = Take(count);
    return std::string(p, count);
}

// ---- strings -------------------------------------------------------------------------

void Archive::WriteStringLength(std::uint64_t length, bool unicode)
{
    // The marker is 0xFF then the word 0xFFFE; no plain length can begin that way, because a
    // length of 0xFFFE is never stored in the WORD class.
    if (unicode) {
        WriteLittle<std::uint8_t>(0xFF);
        WriteLittle<std::uint16_t>(0xFFFE);
    }
    // Each class reserves its largest value as the escape to the next: length 300 gives FF 2C 01,
    // and lengths 0xFFFE and 0xFFFF go to the DWORD class because those words mean the Unicode
    // marker and the escape.
    if (length < 0xFF) {
        WriteLittle(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
        WriteLittle<std::uint8_t>(0xFF);
        WriteLittle(static_cast<std::uint16_t>(length));
    } else if (length < 0xFFFFFFFFu) {
        WriteLittle<std::uint8_t>(0xFF);
        WriteLittle<std::uint16_t>(0xFFFF);
        WriteLittle(static_cast<std::uint32_t>(length));
    } else {
        WriteLittle<std::uint8_t>(0xFF);
        WriteLittle<std::uint16_t>(0xFFFF);
        WriteLittle<std::uint32_t>(0xFFFFFFFFu);
        WriteLittle(length);
    }
}

// The marker is recognised only in the first word; after it, the length is decoded afresh from a
// single byte, as WriteStringLength writes it.
std::uint64_t Archive::ReadStringLength(bool& unicode)
{
    unicode = false;
    std::uint8_t b = ReadLittle<std::uint8_t>();
    if (b < 0xFF)
        return b;
    std::uint16_t w = ReadLittle<std::uint16_t>();
    if (w == 0xFFFE) {
        // The Unicode marker; the length follows again from its first class.
        unicode = true;
        b = ReadLittle<std::uint8_t>();
        if (b < 0xFF)
            return b;
        w = ReadLittle<std::uint16_t>();
    }
    if (w < 0xFFFF)
        return w;
    const std::uint32_t d = ReadLittle<std::uint32_t>();
    if (d < 0xFFFFFFFFu)
        return d;
    return ReadLittle<std::uint64_t>();
}

Archive& Archive::operator<<(std::string_view text)
{
    RequireStoring();
    // Windows-1252 is tried first for one byte per character; only text the conversion gives no
    // value for takes the Unicode form, whose length counts UTF-16 units, so a character outside
    // the Basic Multilingual Plane counts 2.
    if (const auto narrow = enc::Utf8ToCp1252(text)) {
        WriteStringLength(narrow->size(), false);
        Write(*narrow);
        return *this;
    }
    const std::u16string wide = enc::Utf8ToUtf16(text);
    WriteStringLength(wide.size(), true);
    for (const char16_t unit : wide)
        WriteLittle(static_cast<std::uint16_t>(unit));
    return *this;
}

Archive& Archive::operator>>(std::string& text)
{
    RequireLoading();
    bool unicode = false;
    const std::uint64_t length = ReadStringLength(unicode);
    const std::uint64_t unit = unicode ? 2 : 1;
    // Division keeps length * 2 from overflowing: a Unicode length of 10 with 15 bytes left fails,
    // because 10 > 15 / 2 = 7.
    if (length > Remaining() / unit)
        Fail(Cause::EndOfFile, "string of " + std::to_string(length) + " characters past the end of data");
    if (!unicode) {
        text = enc::Cp1252ToUtf8(std::string_view(Take(length), length));
        return *this;
    }
    // Allocated only after the check above, so a damaged length cannot ask for more memory than
    // the data could fill.
    std::u16string wide(length, u'\0');
    for (auto& c : wide)
        c = static_cast<char16_t>(ReadLittle<std::uint16_t>());
    text = enc::Utf16ToUtf8(wide);
    return *this;
}

// ---- counts --------------------------------------------------------------------------

void Archive::WriteCount(std::uint32_t count)
{
    // A count of exactly 0xFFFF takes the long form, because that word is the escape.
    if (count < 0xFFFF) {
        WriteLittle(static_cast<std::uint16_t>(count));
    } else {
        WriteLittle<std::uint16_t>(0xFFFF);
        WriteLittle(count);
    }
}

std::uint32_t Archive::ReadCount(std::size_t minElementSize)
{
    const std::uint16_t w = ReadLittle<std::uint16_t>();
    const std::uint32_t count = w != 0xFFFF ? w : ReadLittle<std::uint32_t>();
    // Zero is taken as 1 so the division is defined: with 10 bytes left and 4-byte elements, a
    // count of 2 passes and a count of 3 fails, since 3 > 10 / 4 = 2.
    if (minElementSize == 0)
        minElementSize = 1;
    if (count > Remaining() / minElementSize)
        Fail(Cause::EndOfFile, "count of " + std::to_string(count) + " elements past the end of data");
    return count;
}

// ---- classes and objects -------------------------------------------------------------

void Archive::CheckMapCount() const
{
    // Keeps every index below bit 30, clear of the kBigClassTag bit, and keeps mapCount_ from
    // wrapping.
    if (mapCount_ >= kMaxMapCount)
        Fail(Cause::Generic, "too many objects in one archive");
}

void Archive::WriteClass(const ClassInfo& info)
{
    RequireStoring();
    // A class already written is referred to by its index alone; a new one is written in full and
    // takes the next index from the counter objects share.
    if (const auto it = storeMap_.find(&info); it != storeMap_.end()) {
        const std::uint32_t index = it->second;
        // Indices below 0x7FFF fit beside kClassTag in one word; 0x7FFF itself is the escape, so
        // larger ones need the escape word and a DWORD.
        if (index < kBigObjectTag) {
            WriteLittle(static_cast<std::uint16_t>(kClassTag | index));
        } else {
            WriteLittle(kBigObjectTag);
            WriteLittle(kBigClassTag | index);
        }
        return;
    }
    // The same length ceiling ReadClassTag applies, so a class this writes can always be read
    // back.
    if (info.name.empty() || info.name.size() > kMaxClassNameLength)
        Fail(Cause::BadClass, "class name \"" + std::string(info.name) + "\" cannot be stored");
    CheckMapCount();
    WriteLittle(kNewClassTag);
    WriteLittle(info.schema);
    WriteLittle(static_cast<std::uint16_t>(info.name.size()));
    Write(info.name);
    storeMap_.emplace(&info, mapCount_++);
}

void Archive::WriteObject(const Serializable* object)
{
    RequireStoring();
    if (object == nullptr) {
        WriteLittle(kNullTag);
        return;
    }
    if (const auto it = storeMap_.find(object); it != storeMap_.end()) {
        const std::uint32_t index = it->second;
        if (index < kBigObjectTag) {
            WriteLittle(static_cast<std::uint16_t>(index));
        } else {
            WriteLittle(kBigObjectTag);
            WriteLittle(index);
        }
        return;
    }
    // The class takes its index before the object does, the order loading follows: the first
    // object of a new class gets class index 1 and object index 2.
    WriteClass(object->GetClassInfo());
    CheckMapCount();
    // Entered before Serialize, so an object met again while its own fields are being written
    // becomes a back-reference rather than endless recursion.
    storeMap_.emplace(object, mapCount_++);
    // Storing reads the object only; Serialize is not const because the same function loads.
    const_cast<Serializable*>(object)->Serialize(*this);
}

const ClassInfo* Archive::ReadClassTag(const ClassInfo* expected, std::uint16_t& schema,
                                       std::optional<std::uint32_t>* objectTag)
{
    RequireLoading();
    // A word tag is widened to the DWORD layout by moving its 0x8000 bit to bit 31: 0x8003 becomes
    // 0x80000003, 5 stays 5, and 0xFFFF becomes 0x80007FFF, a class recognised below by wordTag.
    const std::uint16_t wordTag = ReadLittle<std::uint16_t>();
    std::uint32_t tag = 0;
    if (wordTag == kBigObjectTag)
        tag = ReadLittle<std::uint32_t>();
    else
        tag = (static_cast<std::uint32_t>(wordTag & kClassTag) << 16) | (wordTag & ~kClassTag & 0xFFFFu);

    // Without the class bit the tag names an object; ReadClass passes no objectTag, so an object
    // tag there throws BadIndex.
    if ((tag & kBigClassTag) == 0) {
        if (objectTag == nullptr)
            Fail(Cause::BadIndex, "object tag where a class tag was expected");
        *objectTag = tag;
        return nullptr;
    }

    const ClassInfo* info = nullptr;
    if (wordTag == kNewClassTag) {
        schema = ReadLittle<std::uint16_t>();
        const std::uint16_t nameLength = ReadLittle<std::uint16_t>();
        if (nameLength > kMaxClassNameLength)
            Fail(Cause::BadClass, "class name of " + std::to_string(nameLength) + " bytes");
        const std::string name(Take(nameLength), nameLength);
        info = registry_->Find(name);
        if (info == nullptr)
            Fail(Cause::BadClass, "unknown class \"" + name + "\"");
        // Older schemas are accepted and reach the object through GetObjectSchema, so Serialize
        // can read older layouts.
        if (schema > info->schema)
            Fail(Cause::BadSchema, "class " + name + " stored with schema " + std::to_string(schema) +
                                       ", newer than " + std::to_string(info->schema));
        CheckMapCount();
        // The new class takes the next index, matching the order WriteClass gives on the storing
        // side.
        loadMap_.push_back({info, schema});
        ++mapCount_;
    } else {
        const std::uint32_t index = tag & ~kBigClassTag;
        // Slot 0 is the null object and object slots have null info, so only slots filled by a
        // class record pass.
        if (index == 0 || index >= loadMap_.size() || loadMap_[index].info == nullptr)
            Fail(Cause::BadIndex, "class index " + std::to_string(index) + " does not name a class");
        info = loadMap_[index].info;
        schema = loadMap_[index].schema;
    }
    // Checked for new and repeated classes alike, so a damaged file cannot put an unrelated class
    // where a base is expected.
    if (expected != nullptr && !info->IsDerivedFrom(*expected))
        Fail(Cause::BadClass, "class " + std::string(info->name) + " where " + std::string(expected->name) +
                                  " was expected");
    return info;
}

const ClassInfo* Archive::ReadClass(const ClassInfo* expected)
{
    std::uint16_t schema = 0;
    const ClassInfo* info = ReadClassTag(expected, schema, nullptr);
    // Left for GetObjectSchema, so a parent's Serialize called after SerializeClass sees the
    // parent's stored schema.
    objectSchema_ = schema;
    return info;
}

void Archive::SerializeClass(const ClassInfo& info)
{
    if (storing_)
        WriteClass(info);
    else
        ReadClass(&info);
}

std::unique_ptr<Serializable> Archive::ReadObject(const ClassInfo* expected)
{
    std::uint16_t schema = 0;
    std::optional<std::uint32_t> objectTag;
    const ClassInfo* info = ReadClassTag(expected, schema, &objectTag);
    if (info == nullptr) {
        // Tag 0 is the null object; any other object tag is refused, either as out of range or as
        // a back-reference.
        if (*objectTag == 0)
            return nullptr;
        if (*objectTag >= loadMap_.size())
            Fail(Cause::BadIndex, "object index " + std::to_string(*objectTag) + " out of range");
        Fail(Cause::BadIndex, "reference to object " + std::to_string(*objectTag) +
                                  " read before: objects are not shared");
    }
    std::unique_ptr<Serializable> object = info->CreateObject();
    if (!object)
        Fail(Cause::BadClass, "class " + std::string(info->name) + " cannot be created");
    CheckMapCount();
    // The slot is reserved before the fields are read, so classes met inside get the same indices
    // they got when stored, where the object took its index before Serialize ran.
    loadMap_.push_back({});
    ++mapCount_;

    // Checked before Serialize recurses, so damaged nesting fails here rather than exhausting the
    // stack.
    if (depth_ >= kMaxObjectDepth)
        Fail(Cause::Generic, "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");

    // The schema is the object's while it reads itself; the enclosing object's afterwards.
    struct Scope {
        int& schemaSlot;
        int savedSchema;
        int& depth;
        ~Scope()
        {
            schemaSlot = savedSchema;
            --depth;
        }
    } scope{objectSchema_, objectSchema_, depth_};
    // Incremented only once scope exists, so its destructor's decrement always pairs with this
    // one, even when Serialize throws.
    ++depth_;
    objectSchema_ = schema;
    // If Serialize throws, object is destroyed on the way out and scope restores the enclosing
    // schema and depth.
    object->Serialize(*this);
    return object;
}

int Archive::GetObjectSchema()
{
    // A storing archive never sets objectSchema_, so there this always gives -1.
    const int schema = objectSchema_;
    objectSchema_ = -1;
    return schema;
}

// ---- files ---------------------------------------------------------------------------

std::optional<Archive> LoadArchiveFile(const std::filesystem::path& file, const ClassRegistry& registry,
                                       std::string* error, std::uintmax_t maxBytes)
{
    std::string bytes;
    if (!textfile::ReadBytes(file, bytes, error, maxBytes))
        return std::nullopt;
    // The bytes are moved into the archive, so the file's contents are held only once.
    return Archive::ForLoadingTaken(std::move(bytes), registry);
}

bool SaveArchiveFile(const Archive& archive, const std::filesystem::path& file, std::string* error)
{
    // A loading archive's Bytes are its input, so saving one is refused rather than rewriting what
    // was read.
    if (!archive.IsStoring()) {
        if (error)
            *error = "archive opened for loading cannot be saved";
        return false;
    }
    return textfile::WriteAtomic(file, archive.Bytes(), error);
}
