#include "PngWriter.h"

#include "HostFiles.h"

#include "ComApartment.h"
#include "ComPointer.h"

#include <vector>
#include <wincodec.h>

namespace {
// A system error that the imaging component passed on in words, others by
// their code.
CString Failed(const char16_t* what, HRESULT hr) {
    if (HRESULT_FACILITY(hr) == FACILITY_WIN32)
        return CString(what) + u": " + HostFiles::ErrorText(HRESULT_CODE(hr));
    CString s;
    s.Format(u" (0x%08lX)", static_cast<unsigned long>(hr));
    return CString(what) + s;
}

// Encodes the pixels as a PNG into the stream, through the imaging component.
bool EncodeInto(IWICImagingFactory* factory, IWICStream* stream, int width, int height,
                const std::uint32_t* pixels, CString& error) {
    ComPointer<IWICBitmapEncoder> encoder;
    ComPointer<IWICBitmapFrameEncode> frame;
    ComPointer<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    HRESULT hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Receive());
    if (SUCCEEDED(hr))
        hr = encoder->Initialize(stream, WICBitmapEncoderNoCache);
    if (SUCCEEDED(hr))
        hr = encoder->CreateNewFrame(frame.Receive(), options.Receive());
    if (SUCCEEDED(hr))
        hr = frame->Initialize(options.Get());
    if (SUCCEEDED(hr))
        hr = frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height));
    if (SUCCEEDED(hr))
        hr = frame->SetPixelFormat(&format);
    if (SUCCEEDED(hr) && !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
        hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    // Blue, green, red per pixel, rows padded to four bytes.
    const UINT stride = (static_cast<UINT>(width) * 3 + 3) & ~3u;
    std::vector<BYTE> row(stride);
    for (int y = 0; SUCCEEDED(hr) && y < height; ++y) {
        const std::uint32_t* in = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<BYTE>(in[x]);
            row[3 * x + 1] = static_cast<BYTE>(in[x] >> 8);
            row[3 * x + 2] = static_cast<BYTE>(in[x] >> 16);
        }
        hr = frame->WritePixels(1, stride, stride, row.data());
    }
    if (SUCCEEDED(hr))
        hr = frame->Commit();
    if (SUCCEEDED(hr))
        hr = encoder->Commit();
    if (FAILED(hr)) {
        error = Failed(u"cannot encode the picture", hr);
        return false;
    }
    return true;
}

bool CreateFactory(ComPointer<IWICImagingFactory>& factory, CString& error) {
    HRESULT hr =
        ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Receive()));
    if (FAILED(hr)) {
        error = Failed(u"the imaging component is not available", hr);
        return false;
    }
    return true;
}

bool EncodeFile(const CString& path, int width, int height, const std::uint32_t* pixels,
                CString& error) {
    ComPointer<IWICImagingFactory> factory;
    if (!CreateFactory(factory, error))
        return false;
    ComPointer<IWICStream> stream;
    HRESULT hr = factory->CreateStream(stream.Receive());
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromFilename(path.GetWide(), GENERIC_WRITE);
    if (FAILED(hr)) {
        error = Failed(u"cannot create the file", hr);
        return false;
    }
    return EncodeInto(factory.Get(), stream.Get(), width, height, pixels, error);
}

// COM and a picture that is not empty, as both ways of encoding need.
bool Ready(const ComApartment& com, int width, int height, CString& error) {
    if (width <= 0 || height <= 0) {
        error = u"the picture is empty";
        return false;
    }
    if (!com.Ok()) {
        error = u"COM cannot be used";
        return false;
    }
    return true;
}
} // namespace

bool PngWriter::Write(const CString& path, int width, int height, const std::uint32_t* pixels,
                      CString& error) {
    ComApartment com;
    if (!Ready(com, width, height, error))
        return false;
    CString temp = path + u".tmp";
    bool ok = EncodeFile(temp, width, height, pixels, error); // the stream is closed on return
    if (ok && !::MoveFileExW(temp.GetWide(), path.GetWide(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = HostFiles::LastError(u"write the file");
        ok = false;
    }
    if (!ok)
        ::DeleteFileW(temp.GetWide());
    return ok;
}

bool PngWriter::Encode(int width, int height, const std::uint32_t* pixels,
                       std::vector<std::uint8_t>& png, CString& error) {
    ComApartment com;
    if (!Ready(com, width, height, error))
        return false;
    ComPointer<IWICImagingFactory> factory;
    if (!CreateFactory(factory, error))
        return false;
    // A memory stream that frees its memory with the last reference.
    ComPointer<IStream> memory;
    ComPointer<IWICStream> stream;
    HRESULT hr = ::CreateStreamOnHGlobal(nullptr, TRUE, memory.Receive());
    if (SUCCEEDED(hr))
        hr = factory->CreateStream(stream.Receive());
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromIStream(memory.Get());
    if (FAILED(hr)) {
        error = Failed(u"cannot make a stream in memory", hr);
        return false;
    }
    if (!EncodeInto(factory.Get(), stream.Get(), width, height, pixels, error))
        return false;
    STATSTG stat{};
    const LARGE_INTEGER start{};
    hr = memory->Stat(&stat, STATFLAG_NONAME);
    if (SUCCEEDED(hr))
        hr = memory->Seek(start, STREAM_SEEK_SET, nullptr);
    std::vector<std::uint8_t> bytes(SUCCEEDED(hr) ? static_cast<size_t>(stat.cbSize.QuadPart) : 0);
    ULONG read = 0;
    if (SUCCEEDED(hr))
        hr = memory->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    if (FAILED(hr) || read != bytes.size()) {
        error = Failed(u"cannot read the picture back from memory", FAILED(hr) ? hr : E_FAIL);
        return false;
    }
    png.swap(bytes);
    return true;
}
