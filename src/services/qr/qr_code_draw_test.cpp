/*
 * Draws a short and a long text and scans the resulting pixels to get the same text back.
 */
#include "services/qr/qr_code_draw.h"

#include "server/testing/scan_qr.h"
#include "services/testing/services_fixture.h"

namespace {

using QRcodeDrawTest = ServicesTest;

TEST_F(QRcodeDrawTest, ShortAndLongTextsCanBeScanned) {
    const auto node = engine::Node::Create("code");
    auto& draw = node->Add<QRcodeDraw>();
    draw.QRImage = node->Add<engine::Image>();
    // The longer text needs more modules, which leaves fewer pixels for each in a picture of the
    // same size.
    for (const std::string& text : {std::string("http://192.168.1.20:12480/"), std::string(150, 'x')}) {
        draw.QRCodes = text;
        draw.ShowCode();
        EXPECT_EQ(littlesums::ScanQr(draw.QRImage->picture->Pixels().EncodePng()), text);
    }
}

}  // namespace
