// Jigsaw edges, piece outlines, coverage, shading and the seams between
// neighbouring pieces.
#include "test_puzzle_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const int COUNTS[] = {12, 24, 48, 96, 150};

float distance_to_line(EdgePoint q, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    return std::fabs((q.x - x0) * dy - (q.y - y0) * dx) / std::sqrt(dx * dx + dy * dy);
}

// Checks one path against its grid line: ends, point count, and a knob
// that stays within 0.2754 of the smaller cell side, on the line at 1, 29.
void check_path(const Puzzle& p, const EdgePath& path, bool border, float x0, float y0, float x1, float y1,
                int* knob_side_positive) {
    const float side = std::min(p.cell_w, p.cell_h);
    ASSERT_EQ(path.count, border ? 2 : 31);
    EXPECT_NEAR(path.points[0].x, x0, 1e-3f);
    EXPECT_NEAR(path.points[0].y, y0, 1e-3f);
    EXPECT_NEAR(path.points[path.count - 1].x, x1, 1e-3f);
    EXPECT_NEAR(path.points[path.count - 1].y, y1, 1e-3f);
    if (border) return;
    EXPECT_LT(distance_to_line(path.points[1], x0, y0, x1, y1), 1e-3f);
    EXPECT_LT(distance_to_line(path.points[29], x0, y0, x1, y1), 1e-3f);
    float reach = 0.0f;
    for (int i = 0; i < path.count; ++i) reach = std::max(reach, distance_to_line(path.points[i], x0, y0, x1, y1));
    EXPECT_GT(reach, 0.255f * 0.92f * side - 1e-2f);
    EXPECT_LT(reach, 0.2754f * side + 1e-2f);
    // The tip (point 15) shows the knob's side: below or right of the line.
    const EdgePoint tip = path.points[15];
    *knob_side_positive += (x0 == x1) ? tip.x < x0 : tip.y > y0;
}

TEST(PieceShapes, BorderEdgesAreStraightAndInnerEdgesCarryATab) {
    for (int count : COUNTS) {
        SCOPED_TRACE(count);
        setup_puzzle(0, count);
        const Puzzle& p = current_puzzle();
        const float w = p.cell_w, h = p.cell_h;
        int positive = 0, tabbed = 0;
        for (int r = 0; r <= p.rows; ++r) {
            for (int c = 0; c < p.columns; ++c) {
                const bool border = r == 0 || r == p.rows;
                tabbed += !border;
                check_path(p, p.horizontal[horizontal_index(p, r, c)], border, c * w, r * h, (c + 1) * w, r * h,
                           &positive);
            }
        }
        for (int r = 0; r < p.rows; ++r) {
            for (int c = 0; c <= p.columns; ++c) {
                const bool border = c == 0 || c == p.columns;
                tabbed += !border;
                check_path(p, p.vertical[vertical_index(p, r, c)], border, c * w, r * h, c * w, (r + 1) * h,
                           &positive);
            }
        }
        // Knobs go both ways.
        EXPECT_GT(positive, 0);
        EXPECT_LT(positive, tabbed);
    }
}

TEST(PieceShapes, OutlineJoinsTheFourEdges) {
    setup_puzzle(0, 24);
    const Puzzle& p = current_puzzle();
    // Corner (0, 0): straight top (2 points), tabbed right (30 more), tabbed
    // bottom (30 more), straight left (1 more). Inner: 31 + 30 + 30 + 30.
    // Corner (5, 3): tabbed top, straight right and bottom, tabbed left.
    const struct {
        int col, row, points;
    } cases[] = {{0, 0, 63}, {2, 1, 121}, {5, 3, 63}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col * 10 + c.row);
        int n = 0;
        const EdgePoint* outline = piece_outline(c.col, c.row, &n);
        EXPECT_EQ(n, c.points);
        // Starts and ends at the cell's top-left corner.
        EXPECT_NEAR(outline[0].x, c.col * p.cell_w, 1e-3f);
        EXPECT_NEAR(outline[0].y, c.row * p.cell_h, 1e-3f);
        EXPECT_NEAR(outline[n - 1].x, outline[0].x, 1e-3f);
        EXPECT_NEAR(outline[n - 1].y, outline[0].y, 1e-3f);
        // The bottom edge is walked backwards: it appears reversed.
        const EdgePath& bottom = p.horizontal[horizontal_index(p, c.row + 1, c.col)];
        const EdgePath& top = p.horizontal[horizontal_index(p, c.row, c.col)];
        const EdgePath& right = p.vertical[vertical_index(p, c.row, c.col + 1)];
        const int bottom_start = top.count + right.count - 1;
        for (int k = 0; k < bottom.count - 1; ++k) {
            EXPECT_EQ(outline[bottom_start + k].x, bottom.points[bottom.count - 2 - k].x);
            EXPECT_EQ(outline[bottom_start + k].y, bottom.points[bottom.count - 2 - k].y);
        }
    }
}

// Every picture pixel is covered exactly once by the pieces lying at their
// correct places: a knob fills its socket, without gap or overlap beyond the
// rounding of two alpha bytes; nothing spills beyond the picture's border.
TEST(PieceShapes, PiecesTileThePictureWithoutGapOrOverlap) {
    constexpr int MARGIN = 80;
    constexpr int W = PICTURE_W + 2 * MARGIN, H = PICTURE_H + 2 * MARGIN;
    for (int count : COUNTS) {
        SCOPED_TRACE(count);
        setup_puzzle(0, count);
        const Puzzle& p = current_puzzle();
        std::vector<int> sum(W * H, 0);
        std::vector<unsigned char> owners(W * H, 0);
        for (int i = 0; i < p.piece_count; ++i) {
            const Piece& piece = p.pieces[i];
            const int x0 = static_cast<int>(std::floor(piece.col * p.cell_w)) + piece.mask_x + MARGIN;
            const int y0 = static_cast<int>(std::floor(piece.row * p.cell_h)) + piece.mask_y + MARGIN;
            for (int y = 0; y < piece.mask_h; ++y) {
                for (int x = 0; x < piece.mask_w; ++x) {
                    const int a = piece.mask[y * piece.mask_w + x];
                    sum[(y0 + y) * W + x0 + x] += a;
                    owners[(y0 + y) * W + x0 + x] += a > 0;
                }
            }
        }
        int gaps = 0, overlaps = 0, spill = 0, shared = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool inside = x >= MARGIN && x < MARGIN + PICTURE_W && y >= MARGIN && y < MARGIN + PICTURE_H;
                const int s = sum[y * W + x];
                if (!inside) {
                    spill += s != 0;
                    continue;
                }
                gaps += s < 253;
                overlaps += s > 255;
                shared += owners[y * W + x] > 1;
            }
        }
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(overlaps, 0);
        EXPECT_EQ(spill, 0);
        // The seams are anti-aliased: pixels along them belong to two pieces.
        EXPECT_GT(shared, 0);
    }
}

TEST(PieceShapes, KnobsReachIntoTheNeighbouringCell) {
    setup_puzzle(0, 150);
    const Puzzle& p = current_puzzle();
    // Between pieces 0 and 1 (vertical line 1, row 0): the side of the knob
    // decides which mask reaches over the seam.
    const EdgePath& seam = p.vertical[vertical_index(p, 0, 1)];
    const bool right_has_knob = seam.points[15].x < seam.points[0].x;
    const Piece& left = p.pieces[0];
    const Piece& right = p.pieces[1];
    // Solid mask pixels of the left piece beyond x = 64 (inside the right
    // cell), and of the right piece before it.
    int left_over = 0, right_over = 0;
    for (int y = 0; y < left.mask_h; ++y) {
        for (int x = 0; x < left.mask_w; ++x) {
            const int px = x + left.mask_x;   // left cell starts at picture x 0
            if (px >= 68 && left.mask[y * left.mask_w + x] == 255) ++left_over;
            const int rx = x + right.mask_x + 64;
            if (rx < 60 && right.mask[y * right.mask_w + x] == 255) ++right_over;
        }
    }
    EXPECT_EQ(left_over > 0, !right_has_knob);
    EXPECT_EQ(right_over > 0, right_has_knob);
}

// A picture whose every pixel differs: (x, y) has red x mod 256, green
// y mod 256, blue (x + y) mod 256.
std::vector<unsigned char> test_picture() {
    std::vector<unsigned char> picture(PICTURE_W * PICTURE_H * 4);
    for (int y = 0; y < PICTURE_H; ++y) {
        for (int x = 0; x < PICTURE_W; ++x) {
            unsigned char* q = &picture[(y * PICTURE_W + x) * 4];
            q[0] = static_cast<unsigned char>(x);
            q[1] = static_cast<unsigned char>(y);
            q[2] = static_cast<unsigned char>(x + y);
            q[3] = 255;
        }
    }
    return picture;
}

// The piece image of a piece cut from the test picture, with its mask.
struct Cut {
    std::vector<unsigned char> pixels, mask;
};

Cut cut_again(const Piece& piece, const std::vector<unsigned char>& picture) {
    Cut cut;
    cut.pixels.resize(piece.mask_w * piece.mask_h * 4);
    cut.mask.resize(piece.mask_w * piece.mask_h);
    EXPECT_TRUE(render_piece(piece, picture.data(), cut.pixels.data(), cut.mask.data()));
    return cut;
}

TEST(PieceShapes, ImagePixelsTakeThePictureAndTheBevel) {
    const std::vector<unsigned char> picture = test_picture();
    setup_puzzle(0, 24);
    const Puzzle& p = current_puzzle();
    const Piece& piece = p.pieces[7];   // column 1, row 1: inner
    const Cut cut = cut_again(piece, picture);
    const int w = piece.mask_w, h = piece.mask_h;
    // The same mask as setup made; the cell's centre is solid, the image's
    // corners are empty.
    EXPECT_TRUE(std::equal(cut.mask.begin(), cut.mask.end(), piece.mask));
    EXPECT_EQ(cut.mask[(h / 2) * w + w / 2], 255);
    for (int corner : {0, w - 1, (h - 1) * w, h * w - 1}) EXPECT_EQ(cut.mask[corner], 0);

    const int x0 = static_cast<int>(std::floor(piece.col * p.cell_w)) + piece.mask_x;
    const int y0 = static_cast<int>(std::floor(piece.row * p.cell_h)) + piece.mask_y;
    int interior = 0, darker = 0, lighter = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* q = &cut.pixels[(y * w + x) * 4];
            const unsigned char* src = &picture[((y0 + y) * PICTURE_W + x0 + x) * 4];
            ASSERT_EQ(q[3], cut.mask[y * w + x]);
            if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) continue;
            bool solid = true, empty = true;
            for (int k = -3; k <= 3; ++k) {
                solid = solid && cut.mask[(y + k) * w + x + k] == 255;
                empty = empty && cut.mask[(y + k) * w + x + k] == 0;
            }
            if (solid || empty) {
                // Unshaded: the picture's colour unchanged, also under alpha 0.
                interior += solid;
                ASSERT_EQ(q[0], src[0]) << x << "," << y;
                ASSERT_EQ(q[1], src[1]) << x << "," << y;
                ASSERT_EQ(q[2], src[2]) << x << "," << y;
            } else if (q[3] == 255) {
                // On the rim: the top-left side darkens, the bottom-right lightens.
                const bool up_left_empty = cut.mask[(y - 3) * w + x - 3] == 0;
                const bool down_right_empty = cut.mask[(y + 3) * w + x + 3] == 0;
                const int before = src[0] + src[1] + src[2], after = q[0] + q[1] + q[2];
                if (up_left_empty && !down_right_empty) darker += after < before;
                if (down_right_empty && !up_left_empty) lighter += after > before;
            }
        }
    }
    EXPECT_GT(interior, w * h / 4);
    EXPECT_GT(darker, 0);
    EXPECT_GT(lighter, 0);
}

TEST(PieceShapes, ImagePixelsBeyondThePictureAreBlack) {
    const std::vector<unsigned char> picture = test_picture();
    setup_puzzle(0, 150);
    const Piece& corner = current_puzzle().pieces[0];
    const Cut cut = cut_again(corner, picture);
    const int w = corner.mask_w;
    // The first 22 rows and columns lie above and left of the picture; the
    // rim's lightening reaches only 3 pixels out.
    for (int a = 0; a < corner.mask_h; ++a) {
        for (int b = 0; b < 22 - 3; ++b) {
            const unsigned char* q = &cut.pixels[(a * w + b) * 4];
            ASSERT_EQ(q[0] | q[1] | q[2] | q[3], 0) << b << "," << a;
            const unsigned char* t = &cut.pixels[(b * w + a) * 4];
            ASSERT_EQ(t[0] | t[1] | t[2] | t[3], 0) << a << "," << b;
        }
    }
    // Inside the picture the colour is the picture's.
    const unsigned char* inside = &cut.pixels[(40 * w + 40) * 4];
    EXPECT_EQ(inside[0], 40 - 22);
    EXPECT_EQ(inside[1], 40 - 22);
}

// The piece image written out plainly, step by step, with no shortcuts:
// every sample line tests every outline edge, crossings are sorted whole,
// every pixel reads its neighbours with bounds tests.
void plain_piece_image(const Puzzle& p, const Piece& piece, const unsigned char* picture,
                       std::vector<unsigned char>& pixels, std::vector<unsigned char>& mask) {
    const int m = tab_margin(p);
    const int X0 = static_cast<int>(std::floor(piece.col * p.cell_w)) - m - 3;
    const int Y0 = static_cast<int>(std::floor(piece.row * p.cell_h)) - m - 3;
    const int W = piece.mask_w, H = piece.mask_h;
    int n = 0;
    const EdgePoint* P = piece_outline(piece.col, piece.row, &n);
    std::vector<float> coverage(W * H, 0.0f);
    std::vector<float> xs;
    for (int y = 0; y < H; ++y) {
        for (int s = 0; s < 4; ++s) {
            const float Y = static_cast<float>(Y0 + y) + (static_cast<float>(s) + 0.5f) * 0.25f;
            xs.clear();
            for (int i = 1; i <= n; ++i) {
                const EdgePoint a = P[i - 1], b = P[i % n];
                if ((a.y <= Y && Y < b.y) || (b.y <= Y && Y < a.y)) {
                    if (xs.size() < 256) xs.push_back(a.x + (b.x - a.x) * ((Y - a.y) / (b.y - a.y)) - static_cast<float>(X0));
                }
            }
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const float a = std::max(0.0f, xs[k]);
                const float b = std::min(static_cast<float>(W), xs[k + 1]);
                for (int px = static_cast<int>(a); px <= std::min(static_cast<int>(b), W - 1); ++px) {
                    const float cov = std::min(b, static_cast<float>(px + 1)) - std::max(a, static_cast<float>(px));
                    if (cov > 0.0f) coverage[y * W + px] += 0.25f * cov;
                }
            }
        }
    }
    auto C = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= W || y >= H) return 0.0f;
        return std::min(1.0f, coverage[y * W + x]);
    };
    pixels.assign(W * H * 4, 0);
    mask.assign(W * H, 0);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int alpha = static_cast<int>(C(x, y) * 255.0f);
            int rgb[3] = {0, 0, 0};
            const int px = X0 + x, py = Y0 + y;
            if (px >= 0 && px <= 959 && py >= 0 && py <= 639) {
                for (int c = 0; c < 3; ++c) rgb[c] = picture[(py * PICTURE_W + px) * 4 + c];
            }
            const int shade = static_cast<int>(
                -22.0f * (3.0f * (C(x + 1, y + 1) - C(x - 1, y - 1)) + 2.0f * (C(x + 2, y + 2) - C(x - 2, y - 2)) +
                          (C(x + 3, y + 3) - C(x - 3, y - 3))));
            for (int c = 0; c < 3; ++c) pixels[(y * W + x) * 4 + c] = static_cast<unsigned char>(std::clamp(rgb[c] + shade, 0, 255));
            pixels[(y * W + x) * 4 + 3] = static_cast<unsigned char>(alpha);
            mask[y * W + x] = static_cast<unsigned char>(alpha);
        }
    }
}

// The cutting takes shortcuts for speed (edges visited only on the lines
// they cross, whole pixels filled at once, wide shading); it must give the
// very bytes of the plain steps.
TEST(PieceShapes, CuttingGivesTheBytesOfThePlainSteps) {
    const std::vector<unsigned char> picture = test_picture();
    for (int count : COUNTS) {
        SCOPED_TRACE(count);
        setup_puzzle(0, count);
        const Puzzle& p = current_puzzle();
        // Corners, border pieces and inner pieces.
        const int pieces[] = {0, p.columns - 1, p.columns + 1, p.piece_count / 2, p.piece_count - 2, p.piece_count - 1};
        for (int i : pieces) {
            SCOPED_TRACE(i);
            const Piece& piece = p.pieces[i];
            std::vector<unsigned char> plain_pixels, plain_mask;
            plain_piece_image(p, piece, picture.data(), plain_pixels, plain_mask);
            const Cut cut = cut_again(piece, picture);
            ASSERT_TRUE(std::equal(plain_mask.begin(), plain_mask.end(), piece.mask));
            ASSERT_TRUE(plain_mask == cut.mask);
            int differing = 0;
            for (size_t k = 0; k < plain_pixels.size(); ++k) differing += plain_pixels[k] != cut.pixels[k];
            ASSERT_EQ(differing, 0);
        }
    }
}

}  // namespace
