// e2e_png_check PATH WIDTH HEIGHT: exits 0 when the PNG has that size and shows a picture rather than a
// blank or single-colour frame (many distinct colours, no colour covering most of it).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "engine/app/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: e2e_png_check PATH WIDTH HEIGHT\n");
        return 2;
    }
    std::string problem;
    const auto image = engine::PngFile::Read(argv[1], problem);
    if (!image) {
        std::fprintf(stderr, "e2e_png_check: %s\n", problem.c_str());
        return 1;
    }
    if (image->width != std::atoi(argv[2]) || image->height != std::atoi(argv[3])) {
        std::fprintf(stderr, "e2e_png_check: %dx%d, expected %sx%s\n", image->width, image->height, argv[2], argv[3]);
        return 1;
    }
    std::unordered_map<std::uint32_t, int> counts;
    const auto& p = image->pixels;
    for (std::size_t i = 0; i + 2 < p.size(); i += 3) ++counts[(p[i] << 16) | (p[i + 1] << 8) | p[i + 2]];
    int most = 0;
    for (const auto& [colour, count] : counts) most = count > most ? count : most;
    const double share = static_cast<double>(most) / (static_cast<double>(image->width) * image->height);
    std::printf("%zu distinct colours; the commonest covers %.0f%% of the frame\n", counts.size(), share * 100.0);
    // A lit scene with text has thousands of shades; a blank or cleared frame has one or two.
    if (counts.size() < 64 || share > 0.8) {
        std::fprintf(stderr, "e2e_png_check: the frame looks blank\n");
        return 1;
    }
    return 0;
}
