// Reads the 8-bit, non-interlaced PNG files a browser's screenshot writes, and measures how much a
// picture varies, to tell a drawn frame from a blank one.
import zlib from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = {
    0: 1,
    2: 3,
    4: 2,
    6: 4
};

function paeth(left, up, upLeft) {
    const estimate = left + up - upLeft;
    const toLeft = Math.abs(estimate - left);
    const toUp = Math.abs(estimate - up);
    const toUpLeft = Math.abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return left;
    }
    return toUp <= toUpLeft ? up : upLeft;
}

// { width, height, channels, pixels } with pixels row after row, channels bytes each.
export function decodePng(file) {
    if (!file.subarray(0, 8).equals(SIGNATURE)) {
        throw new Error('not a PNG file');
    }
    let header = null;
    const data = [];
    for (let offset = 8; offset < file.length;) {
        const length = file.readUInt32BE(offset);
        const type = file.toString('latin1', offset + 4, offset + 8);
        const body = file.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            header = {
                width: body.readUInt32BE(0),
                height: body.readUInt32BE(4),
                depth: body[8],
                colour: body[9],
                interlace: body[12]
            };
        } else if (type === 'IDAT') {
            data.push(body);
        }
        offset += 12 + length;
    }
    if (!header || header.depth !== 8 || header.interlace !== 0 || !(header.colour in CHANNELS)) {
        throw new Error('only 8-bit non-interlaced grey, RGB and RGBA PNG files are read');
    }
    const channels = CHANNELS[header.colour];
    const stride = header.width * channels;
    const raw = zlib.inflateSync(Buffer.concat(data));
    const pixels = Buffer.alloc(stride * header.height);
    for (let y = 0; y < header.height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? pixels[y * stride + x - channels] : 0;
            const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            const predictors = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)];
            if (!(filter in predictors)) {
                throw new Error('unknown PNG filter ' + filter);
            }
            pixels[y * stride + x] = (line[x] + predictors[filter]) & 0xff;
        }
    }
    return {width: header.width, height: header.height, channels, pixels};
}

// The variance of the pixels' brightness (0 for one flat colour, up to 65025).
export function brightnessVariance(png) {
    const {width, height, channels, pixels} = decodePng(png);
    let sum = 0;
    let squares = 0;
    const count = width * height;
    for (let i = 0; i < count; ++i) {
        const p = i * channels;
        const brightness =
            channels >= 3 ? 0.299 * pixels[p] + 0.587 * pixels[p + 1] + 0.114 * pixels[p + 2] : pixels[p];
        sum += brightness;
        squares += brightness * brightness;
    }
    const mean = sum / count;
    return squares / count - mean * mean;
}
