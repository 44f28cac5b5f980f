-- CMT100 汇兑支付报文 (first generation, HVPS).
--
-- Header "{1:" block, 99 characters, laid out where the receipt engine
-- reads a received first-generation message: "{1:" (1-3), system (4-7),
-- version (8-10), large-value flag (11; the bank parameter 大小额标志位
-- points here: "1" selects the long "{2:" block, "2" marks a bulk message),
-- CMT code (12-14), reserved (15-18), sending bank (19-30), receiving bank
-- (31-42), direction (43-44), message id = work date + 12-digit counter
-- (45-64), reference id = sending time to the millisecond (65-84), sending
-- date (85-92), sending time (93-98), "}" (99).
-- The header is shared by every CMT type that is not built with the
-- small-value header (pkgHEADADD, 140): system and flag follow
-- cmtList.大小额类型 of the type.
insert into cmtList (cmtcode, ibpstype, 大小额类型, 业务类型) values
  ('100', '100', 1, '1');

insert into cmtHEAD (顺序, EName, CName, 相对位移, 长度, 属性, 默认值, 说明, 取值方法, 取值方法参数, 格式) values
  (1,  'BeginFlag', '起始标识',   '1',  '3',  'X', '{1:',  '',            '0', '', ''),
  (2,  'System',    '系统',       '4',  '4',  'X', '',     '',            '6', 'select iif(大小额类型 = 1, ''HVPS'', ''BEPS'') from cmtList where cmtcode = ''{$CMTCODE}''', '%-4s'),
  (3,  'Version',   '版本',       '8',  '3',  'n', '001',  '',            '0', '', '%3s'),
  (4,  'LargeFlag', '大小额标志', '11', '1',  'n', '',     '1:大额 2:小额', '6', 'select iif(大小额类型 = 1, ''1'', ''2'') from cmtList where cmtcode = ''{$CMTCODE}''', '%1s'),
  (5,  'CmtCode',   '报文类型',   '12', '3',  'n', '',     'CMT报文号',   '6', 'select cmtcode from cmtList where cmtcode = ''{$CMTCODE}''', '%-3s'),
  (6,  'Reserve',   '保留',       '15', '4',  'n', '0000', '',            '0', '', '%4s'),
  (7,  'Sender',    '发送行',     '19', '12', 'X', '',     '',            '1', 'ccpc发起行', '%-12s'),
  (8,  'Receiver',  '接收行',     '31', '12', 'X', '',     '',            '1', '参与者行号', '%-12s'),
  (9,  'Direction', '方向',       '43', '2',  'n', '00',   '',            '0', '', '%2s'),
  (10, 'MesgID',    '报文标识号', '45', '20', 'X', '',     '工作日+序号', '8', 'cmt报文序号', '%-20s'),
  (11, 'MesgRefID', '报文参考号', '65', '20', 'X', '',     '发送时间',    't', 'yyyymmddhhnnsszzz', '%-20s'),
  (12, 'SendDate',  '发送日期',   '85', '8',  'n', '',     '',            't', 'yyyymmdd', '%-8s'),
  (13, 'SendTime',  '发送时间',   '93', '6',  'n', '',     '',            't', 'hhnnss', '%-6s'),
  (14, 'EndFlag',   '结束标识',   '99', '1',  'X', '}',    '',            '0', '', '');

-- Body fields in the order of the CMT100 tag list. 32A: currency symbol +
-- 15-digit amount in fen (特殊标记 7); 0BC: counter (特殊标记 5) padded to 8.
-- CEF: two-digit business kind of the 100 window's combo (cmtBusinessKind, 142).
insert into cmtINFO (CMTCODE, 顺序, Tag, 要素名称, 默认值, 特殊标记, 特殊标记参数, 格式, 是否强制项, 属性符号, 长度) values
  ('100', 1,  '30A', '委托日期',         '',               '1', '当前工作日',     '%-8s',  'M', 'n', '8'),
  ('100', 2,  '32A', '货币符号、金额',   '100.00',         '7', '',               '0%15s', 'M', 'n', '18'),
  ('100', 3,  '011', '发起清算行行号',   '313100000013',   '',  '',               '%-12s', 'M', 'X', '12'),
  ('100', 4,  '52A', '发起行行号',       '313100000013',   '',  '',               '%-12s', 'M', 'X', '12'),
  ('100', 5,  'CC4', '付款人开户行行号', '313100000013',   '',  '',               '%-12s', 'M', 'X', '12'),
  ('100', 6,  '50C', '付款人账号',       '6222000000000001', '', '',              '%-32s', 'M', 'X', '32'),
  ('100', 7,  '50A', '付款人名称',       '张三',           '',  '',               '',      'M', 'X', '60'),
  ('100', 8,  '50B', '付款人地址',       '',               '',  '',               '',      '',  'X', '60'),
  ('100', 9,  '012', '接收清算行行号',   '',               '1', '参与者行号',     '%-12s', 'M', 'X', '12'),
  ('100', 10, '58A', '接收行行号',       '',               '9', '接收清算行行号', '%-12s', 'M', 'X', '12'),
  ('100', 11, 'CC5', '收款人开户行行号', '',               '9', '接收清算行行号', '%-12s', 'M', 'X', '12'),
  ('100', 12, '59C', '收款人账号',       '6222000000000002', '', '',              '%-32s', 'M', 'X', '32'),
  ('100', 13, '59A', '收款人名称',       '李四',           '',  '',               '',      'M', 'X', '60'),
  ('100', 14, '59B', '收款人地址',       '',               '',  '',               '',      '',  'X', '60'),
  ('100', 15, 'CEF', '业务种类',         '00',             '',  '',               '%-2s',  'M', 'n', '2'),
  ('100', 16, '0BC', '支付交易序号',     '',               '5', 'cmt支付交易序号', '0%8s', 'M', 'n', '8'),
  ('100', 17, '010', '发报中心代码',     '1000',           '',  '',               '%-4s',  'M', 'n', '4'),
  ('100', 18, '0B9', '收报中心代码',     '2900',           '',  '',               '%-4s',  'M', 'n', '4'),
  ('100', 19, '72A', '附言',             '',               '',  '',               '',      '',  'X', '60');
