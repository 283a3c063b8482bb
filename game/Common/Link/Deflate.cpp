/*
 * Compresses bytes into a raw DEFLATE stream. Compress has Tokenize turn the data into literals
 * and matches with the help of MatchFinder, cuts the symbols into runs and makes a Block of each.
 * A Block counts symbol frequencies when constructed; its Write then derives code lengths, prices
 * the three block types and sends the cheapest. One BitWriter serves all blocks in turn, since a
 * block may start in the middle of a byte. Matches may reach back into earlier blocks, because the
 * finder works on the whole data.
 */
#include "game/Common/Link/Deflate.h"

#include "game/Common/Link/DeflateFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <queue>
#include <vector>

namespace lockstep {

namespace {

using F = DeflateFormat;

// Different byte triples may share one of the 2^15 chains; that costs time but not correctness,
// since Longest compares the bytes themselves.
constexpr int HASH_BITS = 15;

/// A literal (distance 0) or a match of `length` bytes `distance` back.
struct Symbol {
    // For a literal this holds the value of the byte, not a length.
    uint16_t length;
    uint16_t distance;
};

int LengthCode(int length) {
    // Searching from the top gives 258 its own code 28 with no extra bits, while 257 falls to code
    // 27: base 227 and an extra value of 30. The length must be at least 3, or the index would run
    // below zero.
    int code = 28;
    while (F::LENGTH_BASE[code] > length) --code;
    return code;
}

int DistanceCode(int distance) {
    // A distance of 100 stops at code 13, base 97, which leaves 3 for the extra bits. The distance
    // must be at least 1.
    int code = 29;
    while (F::DISTANCE_BASE[code] > distance) --code;
    return code;
}

/// The longest match at each position, found through chains of earlier positions with the
/// same next three bytes.
class MatchFinder {
  public:
    explicit MatchFinder(std::string_view data)
        : data(data), head(size_t{1} << HASH_BITS, -1), previous(data.size(), -1) {}

    /// Makes `at` findable by later positions; called for every position in order.
    void Insert(size_t at) {
        // The last two positions have no full triple to hash.
        if (at + F::MIN_MATCH > data.size()) return;
        const uint32_t hash = Hash(at);
        // The new position goes to the front of its chain, so a chain runs from near to far.
        // Longest depends on that order.
        previous[at] = head[hash];
        head[hash] = static_cast<int32_t>(at);
    }

    /// The longest earlier match for the bytes at `at` (length 0 when none of F::MIN_MATCH).
    Symbol Longest(size_t at) const {
        // Length 0 means no match here; Tokenize makes the literal itself.
        Symbol best{0, 0};
        if (at + F::MIN_MATCH > data.size()) return best;
        // Keeps the comparison inside the data as well as under the format's limit.
        const size_t most = std::min<size_t>(F::MAX_MATCH, data.size() - at);
        int32_t candidate = head[Hash(at)];
        for (int chain = 0; candidate >= 0 && chain < Deflate::MAX_CHAIN; ++chain) {
            const size_t from = static_cast<size_t>(candidate);
            // The rest of the chain lies even farther back, so none of it can be in the window.
            if (at - from > Deflate::WINDOW) break;
            // The match may run on past `at` into the bytes it stands for. That is how a long run
            // of one byte becomes a literal and then matches at distance 1.
            size_t length = 0;
            while (length < most && data[from + length] == data[at + length]) ++length;
            // Only a longer match replaces the best, so among equals the nearest wins; a shorter
            // distance does not need more extra bits.
            if (length >= F::MIN_MATCH && length > best.length) {
                best = {static_cast<uint16_t>(length), static_cast<uint16_t>(at - from)};
                if (length == most) break;
            }
            candidate = previous[from];
        }
        return best;
    }

  private:
    uint32_t Hash(size_t at) const {
        const uint32_t bytes = static_cast<uint8_t>(data[at]) << 16 |
                               static_cast<uint8_t>(data[at + 1]) << 8 |
                               static_cast<uint8_t>(data[at + 2]);
        // The product wraps in 32 bits, and its top HASH_BITS bits become the index into `head`.
        return (bytes * 2654435761u) >> (32 - HASH_BITS);
    }

    std::string_view data;
    // The latest position inserted for each hash, or -1.
    std::vector<int32_t> head;
    // For each position, the one inserted before it under the same hash; -1 ends the chain.
    std::vector<int32_t> previous;
};

/// The data as literals and matches. A match is put off by one byte when the next
/// position has a longer one (lazy matching).
std::vector<Symbol> Tokenize(std::string_view data) {
    std::vector<Symbol> symbols;
    MatchFinder finder(data);
    size_t at = 0;
    while (at < data.size()) {
        // The search comes before the insertion, or the position would find itself at distance 0.
        // The insertion comes before the search at `at` + 1, which may need a match at distance 1.
        Symbol match = finder.Longest(at);
        finder.Insert(at);
        // A match of full length cannot be bettered, so the second search is skipped.
        if (match.length > 0 && match.length < F::MAX_MATCH && at + 1 < data.size()) {
            const Symbol next = finder.Longest(at + 1);
            // Dropping the match sends one literal. The next turn finds the longer match again and
            // may put that off in the same way.
            if (next.length > match.length) match = {0, 0};
        }
        if (match.length == 0) {
            symbols.push_back({static_cast<uint8_t>(data[at]), 0});
            ++at;
            continue;
        }
        symbols.push_back(match);
        // The bytes inside a match must be findable too; `at` itself is already in its chain.
        for (size_t i = 1; i < match.length; ++i) finder.Insert(at + i);
        at += match.length;
    }
    return symbols;
}

/// Code lengths for these frequencies, none over `limit` bits. At least two symbols get a
/// code, so every code is complete; rare symbols are made less rare until the tree fits.
std::vector<uint8_t> CodeLengths(std::vector<uint32_t> frequencies, int limit) {
    const size_t n = frequencies.size();
    int used = 0;
    for (uint32_t f : frequencies) used += f > 0 ? 1 : 0;
    // A lone leaf would be the root, at depth 0, and a length of 0 means no code. In a block of
    // literals only, distance symbols 0 and 1 therefore get one bit each. The vector is a copy, so
    // the block's own counts, used for pricing, don't change.
    for (size_t i = 0; i < n && used < 2; ++i) {
        if (frequencies[i] == 0) {
            frequencies[i] = 1;
            ++used;
        }
    }
    while (true) {
        // Leaves 0..n-1, inner nodes after them; ties go to the lower index, so the same
        // frequencies always give the same code.
        std::vector<int> parent(2 * n, -1);
        using Node = std::pair<uint64_t, size_t>;
        std::priority_queue<Node, std::vector<Node>, std::greater<Node>> queue;
        for (size_t i = 0; i < n; ++i) {
            if (frequencies[i] > 0) queue.push({frequencies[i], i});
        }
        // Inner nodes are numbered from n. Joining k leaves takes k - 1 of them, so 2n places are
        // enough.
        size_t next = n;
        while (queue.size() > 1) {
            const Node a = queue.top();
            queue.pop();
            const Node b = queue.top();
            queue.pop();
            parent[a.second] = parent[b.second] = static_cast<int>(next);
            queue.push({a.first + b.first, next++});
        }
        std::vector<uint8_t> lengths(n, 0);
        int longest = 0;
        for (size_t i = 0; i < n; ++i) {
            if (frequencies[i] == 0) continue;
            int depth = 0;
            // The root keeps parent -1, so the number of steps up to it is the code length.
            for (int at = parent[i]; at >= 0; at = parent[at]) ++depth;
            lengths[i] = static_cast<uint8_t>(depth);
            longest = std::max(longest, depth);
        }
        if (longest <= limit) return lengths;
        for (uint32_t& f : frequencies) {
            // Rounding up keeps a used symbol from falling to 0 and losing its code. The
            // frequencies draw together, 1 and 1000 becoming 1 and 500, and at worst all reach 1.
            // The tree is then nearly balanced: 286 symbols need 9 bits and 19 need 5, within the
            // limits used here, so the loop ends.
            if (f > 0) f = (f + 1) / 2;
        }
    }
}

/// Canonical codes for the lengths, bit-reversed for a writer that sends the lowest bit first.
std::vector<uint16_t> CodesFor(const std::vector<uint8_t>& lengths) {
    std::array<uint16_t, F::MAX_BITS + 2> count{}, next{};
    for (uint8_t len : lengths) ++count[len];
    // Symbols of length 0 have no code and must not push up the first codes.
    count[0] = 0;
    for (int len = 1; len <= F::MAX_BITS; ++len) {
        // The first code of a length is the previous length's first code plus its count, doubled.
        // Lengths 2, 1, 3, 3 give first codes 0, 10 and 110, so the symbols get 10, 0, 110 and
        // 111.
        next[len + 1] = static_cast<uint16_t>((next[len] + count[len]) << 1);
    }
    std::vector<uint16_t> codes(lengths.size(), 0);
    for (size_t i = 0; i < lengths.size(); ++i) {
        const int len = lengths[i];
        if (len == 0) continue;
        uint16_t code = next[len]++, reversed = 0;
        // Turns the code 110 into 011, so that its highest bit is the first one sent.
        for (int b = 0; b < len; ++b) reversed |= ((code >> b) & 1) << (len - 1 - b);
        codes[i] = reversed;
    }
    return codes;
}

// Packs values into bytes from the lowest bit up. Between calls fewer than 8 bits wait in
// `buffer`, which leaves ample room for the next value.
class BitWriter {
  public:
    // The value must have no bits set at or above `count`: they aren't masked off and would mix
    // with the bits of the next value.
    void Put(uint32_t value, int count) {
        buffer |= static_cast<uint64_t>(value) << bits;
        bits += count;
        while (bits >= 8) {
            out.push_back(static_cast<char>(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    }
    /// Pads to the next byte with zero bits.
    void Align() {
        if (bits > 0) Put(0, 8 - bits);
    }
    /// Bits written so far.
    size_t Position() const { return out.size() * 8 + bits; }
    std::string& bytes() { return out; }

  private:
    std::string out;
    uint64_t buffer = 0;
    int bits = 0;
};

/// One block's symbols, its codes and what each way of sending it costs.
class Block {
  public:
    // The block only points at the symbols, so the caller's array must outlive it.
    Block(const Symbol* symbols, size_t count) : symbols(symbols), count(count) {
        literalFrequencies.assign(F::LITERAL_CODES, 0);
        distanceFrequencies.assign(F::DISTANCE_CODES, 0);
        for (size_t i = 0; i < count; ++i) {
            const Symbol& s = symbols[i];
            if (s.distance == 0) {
                ++literalFrequencies[s.length];
                bytes += 1;
            } else {
                // Length codes come right after the end of block: a match of 3 bytes counts at
                // 257.
                ++literalFrequencies[F::END_OF_BLOCK + 1 + LengthCode(s.length)];
                ++distanceFrequencies[DistanceCode(s.distance)];
                bytes += s.length;
            }
        }
        // The end of block is sent once per block, so it needs a code even when there are no
        // symbols.
        literalFrequencies[F::END_OF_BLOCK] = 1;
    }

    /// Sends the block the shortest way; `data` is the block's own bytes, for a stored block.
    void Write(BitWriter& out, std::string_view data, bool last) {
        const std::vector<uint8_t> fixedLiterals = FixedLiteralLengths();
        const std::vector<uint8_t> fixedDistances(F::DISTANCE_CODES, F::FIXED_DISTANCE_BITS);
        literalLengths = CodeLengths(literalFrequencies, F::MAX_BITS);
        distanceLengths = CodeLengths(distanceFrequencies, F::MAX_BITS);
        // Needs both sets of lengths in place, and sets headerBits for the price below.
        Header();
        const size_t dynamicBits = 3 + headerBits + DataBits(literalLengths, distanceLengths);
        const size_t fixedBits = 3 + DataBits(fixedLiterals, fixedDistances);
        // Empty data counts as one stored block. It goes out in the fixed code all the same, at 3
        // + 7 = 10 bits against 42.
        const size_t storedBlocks =
            std::max<size_t>(1, (data.size() + F::MAX_STORED - 1) / F::MAX_STORED);
        // Allows for the longest padding, 7 bits, and 32 bits for the length and its complement,
        // so the estimate may be slightly high but not low.
        const size_t storedBits = storedBlocks * (3 + 7 + 32) + 8 * data.size();

        if (storedBits < dynamicBits && storedBits < fixedBits) {
            for (size_t from = 0, i = 0; i < storedBlocks; ++i, from += F::MAX_STORED) {
                const size_t length = std::min<size_t>(F::MAX_STORED, data.size() - from);
                // When the data needs several stored blocks, only the final one may end the
                // stream.
                out.Put(last && i + 1 == storedBlocks ? 1 : 0, 1);
                out.Put(0, 2);
                // A stored block's length and bytes start on a byte boundary.
                out.Align();
                out.Put(static_cast<uint32_t>(length), 16);
                out.Put(static_cast<uint32_t>(length ^ 0xFFFF), 16);
                for (size_t k = 0; k < length; ++k)
                    out.Put(static_cast<uint8_t>(data[from + k]), 8);
            }
        } else if (fixedBits <= dynamicBits) {
            out.Put(last ? 1 : 0, 1);
            out.Put(1, 2);
            Symbols(out, fixedLiterals, fixedDistances);
        } else {
            // For a last block these two writes make the bits 101: the flag lowest, then the type
            // 2 above it.
            out.Put(last ? 1 : 0, 1);
            out.Put(2, 2);
            WriteHeader(out);
            Symbols(out, literalLengths, distanceLengths);
        }
    }

    /// Bytes of data the block stands for.
    size_t bytes = 0;

  private:
    /// All 288: the two no block may use still take their places in the canonical order.
    static std::vector<uint8_t> FixedLiteralLengths() {
        std::vector<uint8_t> lengths(F::FIXED_LITERAL_CODES);
        for (int i = 0; i < F::FIXED_LITERAL_CODES; ++i) lengths[i] = F::FixedLiteralLength(i);
        return lengths;
    }

    // Prices the symbols from their frequencies, code bits plus extra bits, without walking them
    // again. The end of block is included through its frequency of 1.
    size_t DataBits(const std::vector<uint8_t>& literals,
                    const std::vector<uint8_t>& distances) const {
        size_t total = 0;
        for (int i = 0; i < F::LITERAL_CODES; ++i) {
            total += literalFrequencies[i] * static_cast<size_t>(literals[i]);
            if (i > F::END_OF_BLOCK)
                total += literalFrequencies[i] * F::LENGTH_EXTRA[i - F::END_OF_BLOCK - 1];
        }
        for (int i = 0; i < F::DISTANCE_CODES; ++i) {
            total +=
                distanceFrequencies[i] * static_cast<size_t>(distances[i] + F::DISTANCE_EXTRA[i]);
        }
        return total;
    }

    /// The dynamic header: both codes' lengths, run-length coded, and the code for those.
    void Header() {
        // Unused codes at the end need not be sent. The end of block has a code, so 257 is the
        // fewest.
        literalCount = F::LITERAL_CODES;
        while (literalCount > 257 && literalLengths[literalCount - 1] == 0) --literalCount;
        distanceCount = F::DISTANCE_CODES;
        while (distanceCount > 1 && distanceLengths[distanceCount - 1] == 0) --distanceCount;
        // Both lists are coded as one, so a run may cross from the literal lengths into the
        // distance lengths.
        std::vector<uint8_t> all(literalLengths.begin(), literalLengths.begin() + literalCount);
        all.insert(all.end(), distanceLengths.begin(), distanceLengths.begin() + distanceCount);

        runs.clear();
        for (size_t i = 0; i < all.size();) {
            size_t run = 1;
            while (i + run < all.size() && all[i + run] == all[i]) ++run;
            size_t left = run;
            if (all[i] == 0) {
                // 150 zeros become an 18 for 138 and an 18 for 12. With 140, the 2 left over are
                // too few for a repeat and go out as plain zeros.
                while (left >= 11) {
                    const size_t take = std::min<size_t>(left, 138);
                    runs.push_back({18, static_cast<uint8_t>(take - 11)});
                    left -= take;
                }
                if (left >= 3) {
                    runs.push_back({17, static_cast<uint8_t>(left - 3)});
                    left = 0;
                }
            } else {
                // Symbol 16 repeats the length before it, so the first of a run goes out plain.
                // Nine 8s become an 8, a 16 for six more and two plain 8s.
                runs.push_back({all[i], 0});
                --left;
                while (left >= 3) {
                    const size_t take = std::min<size_t>(left, 6);
                    runs.push_back({16, static_cast<uint8_t>(take - 3)});
                    left -= take;
                }
            }
            for (; left > 0; --left) runs.push_back({all[i], 0});
            i += run;
        }
        std::vector<uint32_t> frequencies(F::CODE_LENGTH_CODES, 0);
        for (const auto& [symbol, extra] : runs) ++frequencies[symbol];
        // These lengths are sent in 3 bits each, hence the limit of 7.
        codeLengthLengths = CodeLengths(frequencies, F::MAX_CODE_LENGTH_BITS);
        codeLengthCount = F::CODE_LENGTH_CODES;
        // The format sends at least four of these lengths, in its own order; only unused ones at
        // the end of that order are dropped.
        while (codeLengthCount > 4 &&
               codeLengthLengths[F::CODE_LENGTH_ORDER[codeLengthCount - 1]] == 0) {
            --codeLengthCount;
        }
        // Must agree with what WriteHeader sends, or Write would choose by a wrong price.
        headerBits = 5 + 5 + 4 + 3 * codeLengthCount;
        for (const auto& [symbol, extra] : runs)
            headerBits += codeLengthLengths[symbol] + ExtraBits(symbol);
    }

    static int ExtraBits(int codeLengthSymbol) {
        return codeLengthSymbol == 16   ? 2
               : codeLengthSymbol == 17 ? 3
               : codeLengthSymbol == 18 ? 7
                                        : 0;
    }

    void WriteHeader(BitWriter& out) const {
        // Each count is sent less its smallest value, the point where Header stops trimming.
        out.Put(static_cast<uint32_t>(literalCount - 257), 5);
        out.Put(static_cast<uint32_t>(distanceCount - 1), 5);
        out.Put(static_cast<uint32_t>(codeLengthCount - 4), 4);
        for (int i = 0; i < codeLengthCount; ++i)
            out.Put(codeLengthLengths[F::CODE_LENGTH_ORDER[i]], 3);
        const std::vector<uint16_t> codes = CodesFor(codeLengthLengths);
        for (const auto& [symbol, extra] : runs) {
            out.Put(codes[symbol], codeLengthLengths[symbol]);
            out.Put(extra, ExtraBits(symbol));
        }
    }

    void Symbols(BitWriter& out, const std::vector<uint8_t>& literals,
                 const std::vector<uint8_t>& distances) const {
        const std::vector<uint16_t> literalCodes = CodesFor(literals);
        const std::vector<uint16_t> distanceCodes = CodesFor(distances);
        for (size_t i = 0; i < count; ++i) {
            const Symbol& s = symbols[i];
            if (s.distance == 0) {
                out.Put(literalCodes[s.length], literals[s.length]);
                continue;
            }
            const int lengthCode = LengthCode(s.length);
            const int symbol = F::END_OF_BLOCK + 1 + lengthCode;
            out.Put(literalCodes[symbol], literals[symbol]);
            // A match of 20 bytes at distance 100 goes out as symbol 269 with 1 in two extra bits,
            // then distance code 13 with 3 in five.
            out.Put(s.length - F::LENGTH_BASE[lengthCode], F::LENGTH_EXTRA[lengthCode]);
            const int distanceCode = DistanceCode(s.distance);
            out.Put(distanceCodes[distanceCode], distances[distanceCode]);
            out.Put(s.distance - F::DISTANCE_BASE[distanceCode], F::DISTANCE_EXTRA[distanceCode]);
        }
        out.Put(literalCodes[F::END_OF_BLOCK], literals[F::END_OF_BLOCK]);
    }

    const Symbol* symbols;
    size_t count;
    std::vector<uint32_t> literalFrequencies, distanceFrequencies;
    std::vector<uint8_t> literalLengths, distanceLengths, codeLengthLengths;
    // Code-length symbols with the values of their extra bits, kept by Header for WriteHeader.
    std::vector<std::pair<uint8_t, uint8_t>> runs;
    int literalCount = 0, distanceCount = 0, codeLengthCount = 0;
    size_t headerBits = 0;
};

}  // namespace

std::string Deflate::Compress(std::string_view data) {
    const std::vector<Symbol> symbols = Tokenize(data);
    BitWriter out;
    size_t from = 0, byte = 0;
    // The body runs once even for empty data, because the stream needs a last block.
    do {
        const size_t count = std::min(BLOCK_SYMBOLS, symbols.size() - from);
        Block block(symbols.data() + from, count);
        from += count;
        // The block's byte count keeps the place in the data in step with the place in the
        // symbols.
        block.Write(out, data.substr(byte, block.bytes), from == symbols.size());
        byte += block.bytes;
    } while (from < symbols.size());
    out.Align();
    // bytes() gives a reference, so without the move the whole string would be copied.
    return std::move(out.bytes());
}

}  // namespace lockstep
