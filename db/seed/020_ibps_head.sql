-- The header block of every second-generation message: 130 characters
-- "{H:" + "02" + OrigSender(14) + OrigSenderSID(4) + OrigReceiver(14) +
-- OrigReceiverSID(4) + date(8) + time(6) + "XML" + MesgType(20) + MesgID(20)
-- + MesgRefID(20) + priority(1) + direction(1) + reserved(9) + "}", then
-- CR LF (written as the two-character sequences \r\n, which the engine turns
-- into the real characters). MesgType starts at character 59, so the
-- three-digit message number sits at characters 64 to 66.
--
-- 取值方法: 1 = bank parameter named in 取值方法参数; 5 = counter; 6 = the
-- first value of the SQL in 取值方法参数 ({$CMTCODE} = message number,
-- {$PROFILE} = current bank); 8 = work date + 12-digit counter; t = local
-- time in the pattern of 取值方法参数; anything else = 默认值 as it is.
-- 格式 pads each value to its width.
insert into ibpsHEAD (顺序, EName, CName, 默认值, 取值方法, 取值方法参数, 格式) values
  (1,  'BeginFlag',       '起始标识',     '{H:', '0', '', ''),
  (2,  'VersionID',       '版本号',       '02',  '0', '', ''),
  (3,  'OrigSender',      '报文发起人',   '',    '1', 'ccpc发起行', '%-14s'),
  (4,  'OrigSenderSID',   '发送系统号',   '',    '6', 'select upper(substr(报文类型号,1,4)) from ibpsList where ibpstype = ''{$CMTCODE}''', '%-4s'),
  (5,  'OrigReceiver',    '报文接收人',   '',    '1', '参与者行号', '%-14s'),
  (6,  'OrigReceiverSID', '接收系统号',   '',    '6', 'select upper(substr(报文类型号,1,4)) from ibpsList where ibpstype = ''{$CMTCODE}''', '%-4s'),
  (7,  'OrigSendDate',    '报文发起日期', '',    't', 'yyyymmdd', '%-8s'),
  (8,  'OrigSendTime',    '报文发起时间', '',    't', 'hhnnss', '%-6s'),
  (9,  'StructType',      '格式类型',     'XML', '0', '', ''),
  (10, 'MesgType',        '报文类型代码', '',    '6', 'select 报文类型号 from ibpsList where ibpstype = ''{$CMTCODE}''', '%-20s'),
  (11, 'MesgID',          '通信级标识号', '',    '8', '通信级标识号', '%-20s'),
  (12, 'MesgRefID',       '通信级参考号', '',    '5', '通信级参考号', '%-20s'),
  (13, 'MesgPriority',    '报文优先级',   '3',   '0', '', ''),
  (14, 'MesgDirection',   '报文传输方向', 'D',   '0', '', ''),
  (15, 'Reserve',         '保留域',       '',    '0', '', '%-9s'),
  (16, 'EndFlag',         '结束标识',     '}\r\n', '0', '', '');
