// The page's data as the module writes it ('html-data'): a line for the
// summary and one for each of the page's three blocks, which are left as
// text for the page's script to read when it needs them.
export function pageAnswer({ output, error }) {
  if (error !== undefined) return { error };
  const [summary, data, relations, joins] = output.split('\n');
  return {
    summary: JSON.parse(summary),
    blocks: { 'aliasclasses-data': data, 'aliasclasses-relations': relations, 'aliasclasses-joins': joins },
  };
}
