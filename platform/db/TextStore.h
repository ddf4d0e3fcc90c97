#pragma once
// The rows' texts, one record each in blocks: a length byte and the Latin-1
// characters (most texts), or a marker byte, a 4-byte length and the
// characters as UTF-16 (texts beyond Latin-1 or of 255 characters and more).
// A text is named by a 32-bit reference: its block's number and its place in
// the block. Reading one writes it into a QString of the caller's: nothing
// handed out refers to the store, so closing frees it whole.
#include <QString>
#include <QStringView>
#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstring>
#include <vector>

namespace vexor::db {

class TextStore {
public:
    // Longer texts are kept as values of their own (see RowStore).
    static constexpr qsizetype kLongest = 4000;

    TextStore() = default;
    TextStore(const TextStore &) = delete;
    TextStore &operator=(const TextStore &) = delete;
    ~TextStore() { clear(); }

    quint32 keep(QStringView text)
    {
        Q_ASSERT(text.size() <= kLongest);
        const qsizetype n = text.size();
        if (n < kLong) {
            char *record = room(size_t(n) + 1);
            if (narrow(text.utf16(), record + 1, n)) {
                record[0] = char(quint8(n));
                return commit(record, size_t(n) + 1);
            }
        }
        const size_t bytes = 5 + size_t(n) * 2;
        char *record = room(bytes);
        record[0] = char(kLong);
        const quint32 length = quint32(n);
        std::memcpy(record + 1, &length, sizeof length);
        if (n)
            std::memcpy(record + 5, text.utf16(), size_t(n) * 2);
        return commit(record, bytes);
    }
    // Writes the text into `out`, in the memory `out` holds when it holds it
    // alone and it is large enough (QString's own rule), else in new memory.
    void read(quint32 ref, QString &out) const
    {
        const char *record = m_blocks[ref >> kOffsetBits] + (ref & kOffsetMask);
        const quint8 head = quint8(record[0]);
        if (head != kLong) {
            if (out.size() != head || !out.isDetached() || out.isNull())
                out.resize(head);
            widen(record + 1, reinterpret_cast<char16_t *>(out.data()), head);
            return;
        }
        quint32 length;
        std::memcpy(&length, record + 1, sizeof length);
        out.resize(qsizetype(length));
        std::memcpy(out.data(), record + 5, size_t(length) * 2);
    }
    QString string(quint32 ref) const
    {
        QString out;
        read(ref, out);
        return out;
    }
    void clear();

private:
    static constexpr quint8 kLong = 0xFF;
    static constexpr unsigned kOffsetBits = 16;
    static constexpr quint32 kOffsetMask = (quint32(1) << kOffsetBits) - 1;
    static constexpr size_t kFirstBlock = 256, kLargestBlock = size_t(1) << kOffsetBits;
    static constexpr size_t kMostBlocks = size_t(1) << (32 - kOffsetBits);
    static_assert(5 + 2 * kLongest <= kLargestBlock);

    // Copies the units as bytes; false when one is beyond Latin-1.
    static bool narrow(const char16_t *src, char *dst, qsizetype n)
    {
#if defined(__SSE2__)
        // Eight units at a time; the last eight overlap the ones before.
        if (n >= 8) {
            const __m128i high = _mm_set1_epi16(qint16(0xFF00));
            auto eight = [&](qsizetype i) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
                _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + i), _mm_packus_epi16(v, v));
                return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128())) == 0xFFFF;
            };
            bool latin1 = true;
            for (qsizetype i = 0; i + 8 < n; i += 8)
                latin1 = eight(i) && latin1;
            return eight(n - 8) && latin1;
        }
#endif
        char16_t wide = 0;
        for (qsizetype i = 0; i < n; ++i) {
            wide |= src[i];
            dst[i] = char(src[i]);
        }
        return wide < 0x100;
    }
    static void widen(const char *src, char16_t *dst, qsizetype n)
    {
#if defined(__SSE2__)
        if (n >= 8) {
            auto eight = [&](qsizetype i) {
                const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(src + i));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
            };
            for (qsizetype i = 0; i + 8 < n; i += 8)
                eight(i);
            eight(n - 8);
            return;
        }
#endif
        for (qsizetype i = 0; i < n; ++i)
            dst[i] = char16_t(quint8(src[i]));
    }
    char *room(size_t bytes)
    {
        if (size_t(m_end - m_next) < bytes) [[unlikely]]
            grow(bytes);
        return m_next;
    }
    quint32 commit(char *record, size_t bytes)
    {
        m_next += bytes;
        return quint32(m_blocks.size() - 1) << kOffsetBits | quint32(record - m_blocks.back());
    }
    // Blocks grow with the texts kept, so a small result takes little and a
    // large one few blocks.
    Q_NEVER_INLINE void grow(size_t bytes);
    std::vector<char *> m_blocks;
    char *m_next = nullptr, *m_end = nullptr;
    size_t m_blockBytes = kFirstBlock;
};

} // namespace vexor::db
