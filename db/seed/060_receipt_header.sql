-- Header rows of the receipts.
--
-- pkgHeadRe: the 132-character header block of the 990 that confirms a
-- first-generation message; the same layout as ibpsHEAD. The receipt engine
-- fills OrigSender and OrigReceiver (the receiving and the sending bank of the
-- confirmed message), both system codes (its family: HVPS, BEPS or CCMS) and
-- MesgType (ccms.990.001.02) itself; the other rows take their value by
-- 取值方法 as in ibpsHEAD.
insert into pkgHeadRe (顺序, EName, CName, 默认值, 取值方法, 取值方法参数, 格式) values
  (1,  'BeginFlag',       '起始标识',     '{H:', '0', '', ''),
  (2,  'VersionID',       '版本号',       '02',  '0', '', ''),
  (3,  'OrigSender',      '报文发起人',   '',    '0', '', '%-14s'),
  (4,  'OrigSenderSID',   '发送系统号',   '',    '0', '', '%-4s'),
  (5,  'OrigReceiver',    '报文接收人',   '',    '0', '', '%-14s'),
  (6,  'OrigReceiverSID', '接收系统号',   '',    '0', '', '%-4s'),
  (7,  'OrigSendDate',    '报文发起日期', '',    't', 'yyyymmdd', '%-8s'),
  (8,  'OrigSendTime',    '报文发起时间', '',    't', 'hhnnss', '%-6s'),
  (9,  'StructType',      '格式类型',     'XML', '0', '', ''),
  (10, 'MesgType',        '报文类型代码', '',    '0', '', '%-20s'),
  (11, 'MesgID',          '通信级标识号', '',    '8', '回执通信级标识号', '%-20s'),
  (12, 'MesgRefID',       '通信级参考号', '',    '5', '回执通信级参考号', '%-20s'),
  (13, 'MesgPriority',    '报文优先级',   '3',   '0', '', ''),
  (14, 'MesgDirection',   '报文传输方向', 'D',   '0', '', ''),
  (15, 'Reserve',         '保留域',       '',    '0', '', '%-9s'),
  (16, 'EndFlag',         '结束标识',     '}\r\n', '0', '', '');

-- cmtHEADRe: the "{1:" block of the first-generation receipts 253, 910 and
-- 920, laid out like the messages they answer: system flag at 11, message
-- code at 12 to 14, sending bank at 19 to 30, receiving bank at 31 to 42,
-- message identifier at 45 to 64, reference identifier at 65 to 84, send
-- date at 85 to 92. 取值方法: s system flag of the received message, 6 the
-- receipt's code, 1 receiving bank of the received message (the receipt's
-- sender), 2 its sending bank, 5 time stamp + receipt suffix, 7 reference
-- (the received reference for a 910), d the received send date; anything
-- else 默认值 formatted with 格式.
insert into cmtHEADRe (顺序, 取值方法, 格式, 默认值) values
  (1,  '0', '',      '{1:'),
  (2,  '0', '%-7s',  ''),
  (3,  's', '',      ''),
  (4,  '6', '',      ''),
  (5,  '0', '%-4s',  ''),
  (6,  '1', '',      ''),
  (7,  '2', '',      ''),
  (8,  '0', '%-2s',  ''),
  (9,  '5', '',      ''),
  (10, '7', '',      ''),
  (11, 'd', '',      ''),
  (12, '0', '',      '}');
