// The playground's links: the program, compressed (deflate, by the
// browser's CompressionStream) and written in base64url, its file name and
// the selection, all in the address's fragment, which no request sends:
//   #source=…&file=overview.c&path=p&with=q
const pipe = async (bytes, stream) => new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());

const toBase64url = (bytes) => {
  let binary = '';
  for (let at = 0; at < bytes.length; at += 0x8000) binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
};
const fromBase64url = (text) => {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
};

// The fragment (with its #) that holds `source`, `file` and `selection`
// (the selection as the panel keeps it: path=…&with=…).
export async function linkFor(source, file, selection) {
  const packed = await pipe(new TextEncoder().encode(source), new CompressionStream('deflate-raw'));
  const params = new URLSearchParams({ source: toBase64url(packed), file });
  for (const [key, value] of new URLSearchParams(selection)) params.append(key, value);
  return `#${params}`;
}

// What the fragment `hash` holds, or null when it holds no program.
export async function readLink(hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  if (!params.has('source')) return null;
  const bytes = await pipe(fromBase64url(params.get('source')), new DecompressionStream('deflate-raw'));
  const selection = new URLSearchParams();
  for (const key of ['path', 'with']) if (params.has(key)) selection.set(key, params.get(key));
  return {
    source: new TextDecoder().decode(bytes),
    file: params.get('file') || 'input.c',
    selection: selection.toString(),
  };
}
