#pragma once

#include <string>
#include <string_view>

namespace lockstep {

/// Raw DEFLATE (RFC 1951) encoding, small and ours: LZ77 over a 32 KiB window found through a
/// hash chain, with one step of lazy matching, each block sent with whichever of dynamic
/// Huffman codes, the fixed codes or stored bytes comes out shortest. Any inflater reads it.
class Deflate {
  public:
    Deflate() = delete;

    /// The window: the farthest a match reaches back.
    static constexpr size_t WINDOW = 32768;
    /// Matches followed down one hash chain before taking the best found.
    static constexpr int MAX_CHAIN = 256;
    /// Symbols per block: each block gets codes fitted to its own part of the data.
    static constexpr size_t BLOCK_SYMBOLS = 16384;

    /// The same bytes out for the same bytes in; never fails.
    static std::string Compress(std::string_view data);
};

}  // namespace lockstep
