/*
 * Decodes the first frame of a picture file into 32-bit pixels through the Windows Imaging
 * Component. Each step runs only while hr still holds success, so the first failure falls through
 * to one test that returns the empty picture.
 */
#include "PictureFile.h"

#ifdef _WIN32
#include "host/ComApartment.h"
#include "host/ComPointer.h"

#include <wincodec.h>

PictureFile ReadPictureFile(const wchar_t* path, const GUID* container) {
    PictureFile picture;
    // Declared before the interface pointers, so it is destroyed after them: COM has to outlast
    // the objects they hold.
    ComApartment com;
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IWICBitmapDecoder> decoder;
    ComPointer<IWICBitmapFrameDecode> frame;
    ComPointer<IWICFormatConverter> converter;
    HRESULT hr =
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Receive()));
    if (SUCCEEDED(hr))
        hr = factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, decoder.Receive());
    GUID format{};
    if (SUCCEEDED(hr) && container)
        hr = decoder->GetContainerFormat(&format);
    // A readable file of another format counts as a failure too, so a test can tell a PNG from a
    // renamed bitmap.
    if (SUCCEEDED(hr) && container && !IsEqualGUID(format, *container))
        hr = E_FAIL;
    if (SUCCEEDED(hr))
        hr = decoder->GetFrame(0, frame.Receive());
    if (SUCCEEDED(hr))
        hr = factory->CreateFormatConverter(converter.Receive());
    if (SUCCEEDED(hr))
        hr = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR,
                                   WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom);
    UINT width = 0, height = 0;
    if (SUCCEEDED(hr))
        hr = converter->GetSize(&width, &height);
    if (FAILED(hr) || !width || !height)
        return picture;
    std::vector<std::uint32_t> pixels(size_t(width) * height);
    // Rows are packed without padding: a picture 3 wide and 2 high has a stride of 12 bytes and
    // fills 24.
    hr = converter->CopyPixels(nullptr, width * 4, width * height * 4,
                               reinterpret_cast<BYTE*>(pixels.data()));
    if (FAILED(hr))
        return picture;
    // The format leaves the fourth byte of a pixel undefined; clearing it makes pixels comparable
    // as plain numbers.
    for (std::uint32_t& p : pixels)
        p &= 0xFFFFFF;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    return picture;
}
#endif
